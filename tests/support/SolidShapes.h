// Closed test solids as faces of 3-D points, the volume a closed surface encloses (divergence theorem), and
// the stand-in's body of such faces: all computed here, independently of the code under test.
//
//   SolidFaces box = Prism({{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}, Flat(0), Flat(4));
//   EnclosedVolume(box) == 24
#pragma once

#include "HostBodies.hpp"

#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

struct SolidPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool operator==(const SolidPoint&) const = default;
};
using SolidContour = std::vector<SolidPoint>;
using SolidFace = std::vector<SolidContour>;  // the outer contour, then holes running the other way
using SolidFaces = std::vector<SolidFace>;
using PlanContour = std::vector<std::pair<double, double>>;
using Height = std::function<double(double, double)>;

inline Height Flat(double z)
{
    return [z](double, double) { return z; };
}

// Each contour fanned from its first point into tetrahedra with the origin: the signed volumes add up to the
// enclosed volume when every face runs counter-clockwise seen from outside.
inline double EnclosedVolume(const SolidFaces& faces)
{
    double sum = 0.0;
    for (const SolidFace& face : faces) {
        for (const SolidContour& c : face) {
            for (std::size_t i = 1; i + 1 < c.size(); ++i) {
                const SolidPoint& a = c[0];
                const SolidPoint& b = c[i];
                const SolidPoint& d = c[i + 1];
                sum += a.x * (b.y * d.z - b.z * d.y) - a.y * (b.x * d.z - b.z * d.x) + a.z * (b.x * d.y - b.y * d.x);
            }
        }
    }
    return sum / 6.0;
}

// The same points in the same cyclic order, starting anywhere.
inline bool SameLoop(const SolidContour& a, const SolidContour& b)
{
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    for (std::size_t shift = 0; shift < a.size(); ++shift) {
        bool same = true;
        for (std::size_t i = 0; same && i < a.size(); ++i) same = a[i] == b[(i + shift) % b.size()];
        if (same) return true;
    }
    return false;
}

// Face by face and contour by contour the same loops.
inline bool SameFaces(const SolidFaces& a, const SolidFaces& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t f = 0; f < a.size(); ++f) {
        if (a[f].size() != b[f].size()) return false;
        for (std::size_t c = 0; c < a[f].size(); ++c) {
            if (!SameLoop(a[f][c], b[f][c])) return false;
        }
    }
    return true;
}

// The same faces in any order.
inline bool SameFaceSet(const SolidFaces& a, const SolidFaces& b)
{
    if (a.size() != b.size()) return false;
    std::vector<bool> used(b.size(), false);
    for (const SolidFace& face : a) {
        bool found = false;
        for (std::size_t k = 0; !found && k < b.size(); ++k) {
            if (used[k] || !SameFaces({face}, {b[k]})) continue;
            used[k] = true;
            found = true;
        }
        if (!found) return false;
    }
    return true;
}

// A prism over a plan (the outer contour counter-clockwise, holes clockwise) between two height functions:
// top face, bottom face, then one side per edge of each contour.
inline SolidFaces Prism(const std::vector<PlanContour>& plan, const Height& bottom, const Height& top)
{
    SolidFace upper;
    SolidFace lower;
    SolidFaces sides;
    for (const PlanContour& contour : plan) {
        SolidContour u;
        SolidContour l;
        for (const auto& [x, y] : contour) u.push_back({x, y, top(x, y)});
        for (std::size_t i = contour.size(); i-- > 0;) {
            l.push_back({contour[i].first, contour[i].second, bottom(contour[i].first, contour[i].second)});
        }
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const auto [ax, ay] = contour[i];
            const auto [bx, by] = contour[(i + 1) % contour.size()];
            sides.push_back({{{ax, ay, bottom(ax, ay)}, {bx, by, bottom(bx, by)}, {bx, by, top(bx, by)}, {ax, ay, top(ax, ay)}}});
        }
        upper.push_back(std::move(u));
        lower.push_back(std::move(l));
    }
    SolidFaces faces{upper, lower};
    faces.insert(faces.end(), sides.begin(), sides.end());
    return faces;
}

// A face (contours counter-clockwise about its outward normal) swept by the offset into the solid: the face,
// the far face, and one side per edge.
inline SolidFaces Extrusion(const SolidFace& front, const SolidPoint& offset)
{
    auto moved = [&offset](const SolidPoint& p) { return SolidPoint{p.x + offset.x, p.y + offset.y, p.z + offset.z}; };
    SolidFace back;
    SolidFaces sides;
    for (const SolidContour& c : front) {
        SolidContour b;
        for (std::size_t i = c.size(); i-- > 0;) b.push_back(moved(c[i]));
        back.push_back(std::move(b));
        for (std::size_t i = 0; i < c.size(); ++i) {
            const SolidPoint& p = c[i];
            const SolidPoint& q = c[(i + 1) % c.size()];
            sides.push_back({{p, moved(p), moved(q), q}});
        }
    }
    SolidFaces faces{front, back};
    faces.insert(faces.end(), sides.begin(), sides.end());
    return faces;
}

// The stand-in's body of the faces: equal points one vertex, each edge once, one normal per face (its outer
// contour's), every polygon of the material.
inline HostBody BodyOfFaces(const SolidFaces& faces, API_OverriddenAttribute material = {true, 1})
{
    HostBody body;
    std::map<std::tuple<double, double, double>, UInt32> vertices;
    std::map<std::pair<UInt32, UInt32>, Int32> edges;
    auto vertex = [&](const SolidPoint& p) {
        const auto [it, added] = vertices.emplace(std::tuple{p.x, p.y, p.z}, static_cast<UInt32>(body.vertices.size() + 1));
        if (added) body.vertices.push_back(API_Coord3D{p.x, p.y, p.z});
        return it->second;
    };
    for (const SolidFace& face : faces) {
        HostBodyPolygon polygon;
        polygon.material = material;
        for (std::size_t c = 0; c < face.size(); ++c) {
            if (c > 0) polygon.edges.push_back(0);
            for (std::size_t i = 0; i < face[c].size(); ++i) {
                const UInt32 a = vertex(face[c][i]);
                const UInt32 b = vertex(face[c][(i + 1) % face[c].size()]);
                if (const auto back = edges.find({b, a}); back != edges.end()) {
                    polygon.edges.push_back(-back->second);
                } else {
                    body.edges.push_back(HostBodyEdge{a, b});
                    const auto k = static_cast<Int32>(body.edges.size());
                    edges[{a, b}] = k;
                    polygon.edges.push_back(k);
                }
            }
        }
        const SolidContour& outer = face.front();
        API_Vector3D n{0.0, 0.0, 0.0};
        for (std::size_t i = 0; i < outer.size(); ++i) {
            const SolidPoint& a = outer[i];
            const SolidPoint& b = outer[(i + 1) % outer.size()];
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
        }
        body.normals.push_back(n);
        polygon.normal = static_cast<Int32>(body.normals.size());
        body.polygons.push_back(std::move(polygon));
    }
    return body;
}
