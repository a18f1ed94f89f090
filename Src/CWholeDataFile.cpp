/*
 * Writes and reads zones and figure placements as two lists, each closed by an end mark.
 * CWholeDataPlan handles the marks and each record's leading GUID or kind, then leaves the rest to
 * the record's SerializeBody. There one lambda serves both directions, so the order of its calls
 * is the file format. Counts and layers are checked before they are used, and a bad one ends the
 * read with an exception.
 */
#include "CWholeDataFile.h"

#include <limits>

#include "CArchive.h"

namespace {

// Bytes of one stored point, contour end and arc.
constexpr long long kPointBytes = 16;
constexpr long long kEndBytes = 4;
constexpr long long kArcBytes = 16;
// The buffer a GUID's text is read into, as the archive reads one.
constexpr int kGuidTextBytes = 80;

void SerializePoint(CArchive& ar, API_Coord& point)
{
    ar.Serialize(point.x);
    ar.Serialize(point.y);
}

// A stored count that cannot be right: the record is unreadable.
[[noreturn]] void Refuse()
{
    throw CArchive::ReadPastEndException;
}

} // namespace

void CWholeDataZone::SerializeBody(CArchive& ar)
{
    ar.SerializeRecord(*this, [&](CWholeDataZone& zone) {
        // Slot 0 is not counted: six stored coordinates give a count of 5. When loading, these
        // three values are overwritten by the reads below.
        std::int32_t points = static_cast<std::int32_t>(zone.m_coords.size()) - 1;
        std::int32_t arcs = static_cast<std::int32_t>(zone.m_arcs.size());
        std::int32_t contours = static_cast<std::int32_t>(zone.m_ends.size()) - 1;
        ar.Serialize(zone.m_story);
        ar.Serialize(zone.m_layer);
        ar.Serialize(points);
        ar.Serialize(arcs);
        ar.Serialize(contours);
        SerializePoint(ar, zone.m_pos1);
        SerializePoint(ar, zone.m_pos2);
        ar.Serialize(zone.m_name);
        if (ar.IsLoading()) {
            // Checked before the vectors are sized, so a damaged count cannot ask for a huge
            // allocation. With 5 points, 1 contour and no arcs, 6 * 16 + 2 * 4 = 104 bytes must
            // remain. The long long constants keep the sum from overflowing 32 bits.
            if (points < 0 || arcs < 0 || contours < 0 ||
                (points + 1LL) * kPointBytes + (contours + 1LL) * kEndBytes + arcs * kArcBytes >
                    ar.GetReadRemaining()) {
                Refuse();
            }
            zone.m_coords.assign(static_cast<std::size_t>(points) + 1, API_Coord{});
            zone.m_ends.assign(static_cast<std::size_t>(contours) + 1, 0);
            zone.m_arcs.assign(static_cast<std::size_t>(arcs), API_PolyArc{});
        }
        for (API_Coord& point : zone.m_coords) {
            SerializePoint(ar, point);
        }
        for (std::int32_t& end : zone.m_ends) {
            ar.Serialize(end);
        }
        for (API_PolyArc& arc : zone.m_arcs) {
            ar.Serialize(arc.begIndex);
            ar.Serialize(arc.endIndex);
            ar.Serialize(arc.arcAngle);
        }
    });
}

int CWholeDataFigure::ValueCount(std::int32_t kind)
{
    switch (kind) {
    case 1: return 1;
    case 2:
    case 3: return 0;
    case 4: return 6;
    case 5:
    case 6:
    case 7: return 2;
    case 8: return 1;
    case 9: return 2;
    default: return -1;
    }
}

void CWholeDataFigure::SerializeBody(CArchive& ar)
{
    // The kind is not part of the body, so the caller must have set m_kind first; it alone decides
    // how many values follow.
    const int count = ValueCount(m_kind);
    if (count < 0) {
        Refuse();
    }
    ar.SerializeRecord(*this, [&](CWholeDataFigure& figure) {
        ar.Serialize(figure.m_layer);
        // The file holds an int32, but only 0 to 32767 is accepted; the test runs when writing
        // too.
        if (figure.m_layer < 0 || figure.m_layer > std::numeric_limits<short>::max()) {
            Refuse();
        }
        ar.Serialize(figure.m_story);
        ar.Serialize(figure.m_a);
        ar.Serialize(figure.m_b);
        SerializePoint(ar, figure.m_origin);
        ar.Serialize(figure.m_angle);
        ar.Serialize(figure.m_code);
        ar.Serialize(figure.m_sortIndex);
        ar.Serialize(figure.m_itemNo);
        ar.Serialize(figure.m_mark);
        ar.Serialize(figure.m_style);
        ar.Serialize(figure.m_roundType);
        figure.m_crMarks.Serialize(ar);
        figure.m_autoArea.Serialize(ar);
        ar.Serialize(figure.m_autoCr);
        // Sizing in both directions keeps the number of values equal to what the kind calls for:
        // missing ones become 0.0 and surplus ones are dropped.
        figure.m_values.resize(static_cast<std::size_t>(count), 0.0);
        for (double& value : figure.m_values) {
            ar.Serialize(value);
        }
    });
}

void CWholeDataPlan::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) {
        for (CWholeDataZone& zone : m_zones) {
            ar << zone.m_guid;
            zone.SerializeBody(ar);
        }
        // The null GUID ends the zone list, so no zone may carry it as its own: reading would stop
        // there.
        ar << GS::Guid();
        for (CWholeDataFigure& figure : m_figures) {
            ar << static_cast<int>(figure.m_kind);
            figure.SerializeBody(ar);
        }
        // Kind 0 is free to serve as the end mark because ValueCount gives it no parameters and
        // SerializeBody refuses it.
        ar << 0;
        return;
    }
    ar.SerializeRecord(*this, [&](CWholeDataPlan& plan) {
        // Reading replaces the lists instead of adding to them.
        plan.m_zones.clear();
        plan.m_figures.clear();
        for (;;) {
            // A zone's GUID, or the end mark: a text that is no GUID at all makes the file unreadable.
            char text[kGuidTextBytes] = {};
            ar.ReadText(text, kGuidTextBytes);
            GS::Guid guid;
            if (guid.ConvertFromString(text) != NoError) {
                Refuse();
            }
            if (guid == GS::Guid()) {
                break;
            }
            CWholeDataZone& zone = plan.m_zones.emplace_back();
            zone.m_guid = guid;
            zone.SerializeBody(ar);
        }
        for (;;) {
            int kind = 0;
            ar >> kind;
            if (kind == 0) {
                break;
            }
            CWholeDataFigure& figure = plan.m_figures.emplace_back();
            // Must come before SerializeBody, which looks up the number of values from the kind.
            figure.m_kind = kind;
            figure.SerializeBody(ar);
        }
    });
}
