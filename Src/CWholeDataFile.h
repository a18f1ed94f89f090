#pragma once

#include <cstdint>
#include <vector>

#include "APIBasicTypes.hpp"
#include "CAutoAreaParam.h"
#include "CCrMark.h"
#include "GSGuid.hpp"
#include "UniString.hpp"

class CArchive;

// A zone of the project as the whole-data file keeps it: GUID, story, layer, two coordinate pairs (both the
// zone's stamp position), name and polygon (points and contour ends from index 0, the host's slot 0 included,
// and the arcs).
class CWholeDataZone {
public:
    // The record after its GUID: int16 story, int32 layer, int32 point count n, int32 arc count a, int32
    // contour count c, 4 doubles, the name, n + 1 points, c + 1 contour ends, a arcs (two int32 indices and the
    // angle). Reading throws the archive's unsigned int 2 when a count is negative or its values cannot be in
    // the bytes that remain; the record is then left as it was.
    void SerializeBody(CArchive& ar);

    GS::Guid m_guid;
    short m_story = 0;
    std::int32_t m_layer = 0;
    API_Coord m_pos1 = {};
    API_Coord m_pos2 = {};
    GS::UniString m_name;
    // Index 0 is the host's unused slot.
    std::vector<API_Coord> m_coords = std::vector<API_Coord>(1);
    std::vector<std::int32_t> m_ends = std::vector<std::int32_t>(1);
    std::vector<API_PolyArc> m_arcs;
};

// The placement of one figure's object: its kind, layer, story, sizes, origin and angle, the figure's record
// and the values of the kind's GDL parameters.
class CWholeDataFigure {
public:
    // The number of parameter values a figure kind keeps: 1 triangle, 0 rectangles, 6 arc by three points, 2 arc
    // by centre, trapezoid, arc and ellipse, 1 circle; -1 for a kind outside 1 to 9.
    static int ValueCount(std::int32_t kind);

    // The record after its kind: int32 layer, int16 story, 5 doubles (size A, size B, origin x, origin y,
    // angle), 6 int32 (code, sort index, number, mark, numbering style, rounding type), the break marks, the
    // automatic-area link, the automatic line break, then the kind's values. Reading throws the archive's
    // unsigned int 2 for a kind outside 1 to 9 or a layer outside the range of a layer index; the record is then
    // left as it was.
    void SerializeBody(CArchive& ar);

    std::int32_t m_kind = 0;
    std::int32_t m_layer = 0;
    short m_story = 0;
    double m_a = 0.0;
    double m_b = 0.0;
    API_Coord m_origin = {};
    double m_angle = 0.0;
    std::int32_t m_code = 0;
    std::int32_t m_sortIndex = 0;
    std::int32_t m_itemNo = 0;
    std::int32_t m_mark = 0;
    std::int32_t m_style = 0;
    std::int32_t m_roundType = 0;
    CCrMarkArray m_crMarks;
    CAutoAreaParamCodeList m_autoArea;
    bool m_autoCr = false;
    std::vector<double> m_values;
};

// The zones and figure placements of a whole-data file, each list closed by its end mark (the null GUID's text,
// the int32 0). A zone's GUID whose text is no GUID makes the lists unreadable.
class CWholeDataPlan {
public:
    // Written or read in the archive's direction. A list that cannot be read whole throws the archive's
    // exception and leaves the lists as they were.
    void Serialize(CArchive& ar);

    std::vector<CWholeDataZone> m_zones;
    std::vector<CWholeDataFigure> m_figures;
};
