/*
 * Draws the floor plan elements of one story as an SVG text. One pass over the elements turns
 * zones into labelled paths and recognised objects into figures, and each shape widens a shared
 * box. The head needs the finished box for its view, so the text is put together after the pass,
 * in groups where later ones lie on top: zones, room names, figures, marks.
 */
#include "PlanPicture.h"

#include "HostModel.hpp"
#include "HostText.h"
#include "PlanShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

using namespace PlanShapes;

namespace {

// The outlines of a polygon element's memo: its contours with their arcs.
std::vector<Outline> ContoursOf(const HostMemo& memo)
{
    std::vector<Outline> outlines;
    std::map<Int32, double> arcs;
    for (const API_PolyArc& arc : memo.parcs) arcs[arc.begIndex] = arc.arcAngle;
    // Contour k runs from pends[k - 1] + 1 to pends[k], and its last corner repeats the first, so
    // the end index is left out. With pends {0, 5}, a square stored at 1 to 5 gives corners 1 to
    // 4, and coords[0] is skipped.
    for (std::size_t k = 1; k < memo.pends.size(); ++k) {
        const Int32 begin = memo.pends[k - 1] + 1;
        const Int32 end = memo.pends[k];
        Outline outline;
        for (Int32 i = begin; i < end && i < static_cast<Int32>(memo.coords.size()); ++i) {
            outline.points.push_back({memo.coords[static_cast<std::size_t>(i)].x, memo.coords[static_cast<std::size_t>(i)].y});
            const auto arc = arcs.find(i);
            outline.arcs.push_back(arc != arcs.end() ? arc->second : 0.0);
        }
        if (outline.points.size() >= 2) outlines.push_back(std::move(outline));
    }
    return outlines;
}

}  // namespace

std::string PlanSvg(short story, const std::string& storyName)
{
    // The element calls below work with the floor plan as the current database; the caller's
    // database is put back after the loop.
    const API_DatabaseInfo before = HostDatabases::Current();
    HostDatabases::SetCurrent(HostDatabases::FloorPlan());
    Box box;
    std::vector<std::pair<std::string, std::pair<Point, std::string>>> zones;
    std::vector<Figure> figures;
    for (const API_Guid& guid : HostElements::List()) {
        const API_Element element = *HostElements::Record(guid);
        if (element.header.floorInd != story) continue;
        const HostMemo memo = *HostElements::Memo(guid);
        if (element.header.typeID == API_ZoneID) {
            std::string d;
            std::vector<Outline> contours = ContoursOf(memo);
            for (const Outline& contour : contours) {
                // All contours of a zone go into one path, so the group's evenodd rule leaves
                // holes unfilled.
                if (!d.empty()) d += ' ';
                d += PathOf(contour, &box);
            }
            const GS::UniString name(element.zone.roomName);
            const GS::UniString number(element.zone.roomNoStr);
            std::string label = Utf8(name);
            if (!number.IsEmpty()) label.append(" ").append(Utf8(number));
            // The label stands at the mean of the first contour's corners, which is not the centre
            // of area for an uneven outline.
            const Point centre = contours.empty() ? Point{} : Centre(contours.front().points);
            zones.push_back({d, {centre, label}});
        } else if (element.header.typeID == API_ObjectID) {
            Figure figure;
            // FigureOf returns false for an object whose library part is not an area figure, and
            // the object is left out.
            if (FigureOf(guid, &box, &figure)) figures.push_back(figure);
        }
    }
    HostDatabases::SetCurrent(before);

    std::string svg = SvgHead(box, storyName);
    svg += "<g id=\"zones\" fill=\"#eef3f8\" fill-rule=\"evenodd\" stroke=\"#7d97b3\" stroke-width=\"2\">\n";
    for (const auto& [d, label] : zones) svg += "<path d=\"" + d + "\"/>\n";
    svg += "</g>\n<g id=\"rooms\" font-family=\"sans-serif\" font-size=\"24\" fill=\"#7d97b3\" text-anchor=\"middle\">\n";
    for (const auto& [d, label] : zones) {
        if (label.second.empty()) continue;
        // Unlike the figures' marks, the name is raised 30 units above its point: y = 2 gives
        // -230.
        svg += "<text x=\"" + X(label.first.x) + "\" y=\"" + Fmt(-label.first.y * Scale - 30) + "\">" + Xml(label.second) +
               "</text>\n";
    }
    svg += "</g>\n<g id=\"figures\" fill=\"#c0392b\" fill-opacity=\"0.08\" stroke=\"#c0392b\" stroke-width=\"2\">\n";
    for (const Figure& figure : figures) svg += "<path d=\"" + figure.path + "\"/>\n";
    svg += "</g>\n<g id=\"marks\" font-family=\"sans-serif\" font-size=\"32\" fill=\"#c0392b\" text-anchor=\"middle\" "
           "dominant-baseline=\"central\">\n";
    for (const Figure& figure : figures) {
        svg += "<text x=\"" + X(figure.label.x) + "\" y=\"" + Y(figure.label.y) + "\">" + Xml(figure.text) + "</text>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}
