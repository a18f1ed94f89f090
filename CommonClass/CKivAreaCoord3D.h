#pragma once

#include <string>
#include <vector>

#include "CKivArea.h"
#include "CKivCoord3D.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"
#include "CKivVector3D.h"

class CAffine3D;
class CKivAreaCoord3DArray;

// A closed polygon of 3-D vertices lying in one plane, kept with that plane's equation
// a x + b y + c z + d = 0 ((a, b, c) a unit normal once computed, all 0 before). Area and extents are those of
// the plan projection. Vertices inserted or moved in plan take the plane's height there.
class CKivAreaCoord3D : public CKivArea<CKivCoord3D>, public CKivObject {
public:
    CKivAreaCoord3D() = default;
    CKivAreaCoord3D(const CKivAreaCoord3D&) = default;
    CKivAreaCoord3D& operator=(const CKivAreaCoord3D&) = default;
    CKivAreaCoord3D(CKivAreaCoord3D&&) noexcept = default;
    CKivAreaCoord3D& operator=(CKivAreaCoord3D&&) noexcept = default;
    ~CKivAreaCoord3D() override = default;

    // Fits the plane to the vertices (Newell's method). Fewer than 3 vertices: true with the plane all 0;
    // vertices that span no plane: false with the plane all 0.
    bool CalcPlaneEquation();
    bool GetPlaneEquation();
    CKivVector3D GetVector() const;
    // a x + b y + c z + d: the signed distance once the normal is a unit vector.
    double GetDistance(const CKivCoord3D& p) const;
    // The plane's height above p; the largest double for a vertical plane or one not yet computed.
    double CalcZ(const CKivCoord2D& p) const;
    static double Check_CalcZ(double x, double y, double a, double b, double c, double d);
    // Every coefficient within 1e-6.
    bool IsSamePlane(const CKivAreaCoord3D& other) const;

    int GetSize() const override;
    bool IsClosed() const override;
    // Vertex i; i may lie one period out of range either way.
    CKivCoord3D GetCoord3D(int index) const override;
    CKivCoord3D GetFrontCoord3D() const override;
    CKivCoord3D GetBackCoord3D() const override;
    // Appends the point as given, height included.
    void Append(CKivCoord3D point) override;
    // Removes the vertices; area, extents and plane stay.
    void Clear() override;
    // Inserts after vertex i (i = -1 at the front) the plan point at the plane's height.
    void InsertPoint(int index, CKivCoord3D point) override;
    // Vertex i becomes the plan point at the plane's height.
    void MovePoint(int index, CKivCoord3D point) override;
    void MoveZ(int index, double z) override;
    // Moves every vertex in plan; heights and plane stay.
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;
    void DeletePoint(int index) override;
    void SwapCoord(int i, int j) override;

    // Moves edge i (vertex i to i + 1, wrapping) parallel in plan so that its line passes through p; both of its
    // vertices take the plane's height at their new places.
    void MoveLine(int index, CKivCoord3D point);

    // Joins the other polygon of the same plane into this one across an edge they share, traversed in opposite
    // directions. False, and nothing changed, when the planes differ or no such edge is found. Area and extents
    // become 0; the plane stays.
    bool Merge(const CKivAreaCoord3D& other);

    // Appends the triangles of a convex polygon, cut by the nearest apex over the first edge, measured in plan.
    // The triangles' plane, area and extents are 0. False when the polygon has fewer than 3 vertices or a piece
    // has no apex of positive plan area (triangles appended before stay).
    bool Triangulate(CKivAreaCoord3DArray& out) const;

    // The maps into the plane (the first vertex to the origin, the normal to +z) and back. Identity for fewer
    // than 3 vertices.
    void GetAffine(CAffine3D* toPlane, CAffine3D* fromPlane) const;

    // Diagnostic comparison lines, as for the plan polygon (x and y of each vertex).
    void CompareData(const char* label, const CKivAreaCoord3D& other, std::vector<std::string>& lines) const;

    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    // A number the owner attaches (a work number, a face attribute); carried along by copies.
    int attribute = 0;

private:
    CKivCoord3D OnPlane(double x, double y) const;
};

// A list of planar 3-D polygons.
class CKivAreaCoord3DArray : public CKivObjectVector<CKivAreaCoord3D> {
public:
    using CKivObjectVector<CKivAreaCoord3D>::CKivObjectVector;

    // The sum of the elements' stored areas.
    double GetArea() const;
    bool operator==(const CKivAreaCoord3DArray& other) const;
    bool operator!=(const CKivAreaCoord3DArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivAreaCoord3DArray& other) const;
};

// Lists of planar 3-D polygons: the contours of each polygon of a body, one list per polygon.
class CKivAreaCoord3DArrayArray : public std::vector<CKivAreaCoord3DArray> {};
