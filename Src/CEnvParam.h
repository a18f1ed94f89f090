#pragma once

#include <string>

#include "CAreaFigureAttr.h"
#include "CAreaListAttr.h"
#include "CAttributeCommonParam.h"
#include "CAttributeTotalAreaParam.h"
#include "CRoundTypeParam.h"
#include "CSumetraParamArray.h"
#include "CTreeShowItem.h"
#include "UniString.hpp"

class CArchive;
class CFileArchive;

// The user's settings: rounding sets, the layers the add-on draws on, the number-text switches, the length
// snap, the m²-to-坪 factor, the display records of the figure kinds and area schedules, the calculation
// patterns and what the calculation tree shows.
//
// Two stored forms: the settings file (Serialize with a CFileArchive, written at file version 24, versions 3 to
// 24 read) and the module-data form inside the project record (Serialize with a CArchive). Whenever a record is
// read, a layer still 0 afterwards becomes the layer "スメトラ", selected or created.
class CEnvParam {
public:
    // The settings file version written; the oldest one read.
    static constexpr int FileVersion = 24;
    static constexpr int OldestFileVersion = 3;

    CEnvParam();
    ~CEnvParam();
    CEnvParam(const CEnvParam& other);
    CEnvParam(CEnvParam&& other) noexcept;
    CEnvParam& operator=(const CEnvParam& other);
    CEnvParam& operator=(CEnvParam&& other) noexcept;

    // Every member equal, the tsubo factor exactly (a NaN equal to a NaN, see SameStoredValue).
    bool operator==(const CEnvParam& other) const;
    bool operator!=(const CEnvParam& other) const { return !(*this == other); }

    // The settings-file form: reads when the archive is loading (the version read by Open), writes otherwise.
    // A version outside 3 to 24 is reported ("ファイルのバージョンが異なります") and refused. Reading goes into
    // a copy that replaces the record only when the whole file was read. True when the archive's error is 0 at
    // the end and the version was accepted.
    [[nodiscard]] bool Serialize(CFileArchive& ar);
    // The module-data form at the archive's version; the flag has no effect. A record that cannot be read whole
    // stays as it was; the archive's exception passes to the caller.
    void Serialize(CArchive& ar, bool flag);

    // The rounding sets and the display records of the triangle, rectangle, arc, trapezoid and circle figures
    // and of the marks, in this order, as the module-data form holds them (older project records held them in
    // the project's own record).
    void SerializeFigureRecords(CArchive& ar);

    // Reads the settings file; false when it cannot be opened, has a refused version or cannot be read whole,
    // the record then as it was.
    [[nodiscard]] bool LoadData(const GS::UniString& path);
    // Writes the settings file at version 24; when it cannot be created, or not written whole, the path followed
    // by "が保存できません" is reported and the result is false (the file as it was).
    [[nodiscard]] bool SaveData(const GS::UniString& path) const;

    short m_layer = 0;        // the figure layer
    short m_outputLayer = 0;  // the layer of schedules and worksheet drawings
    bool m_blankDecimals = true;    // area texts blank the decimals beyond the digit count
    bool m_dropZeroDecimal = true;  // length texts leave out a last decimal of 0
    bool m_fillGaps = false;        // a new figure takes the lowest free number of its group
    bool m_lengthComma = false;     // thousands commas in dimension texts
    bool m_areaComma = false;       // thousands commas in area texts and the metre texts of lists
    short m_lengthSnap = 1;         // 0 none, 1 to 3: snap to 0.1 mm, 1 mm, 10 mm
    bool m_noFillPens = false;      // figures get fill pens 0
    double m_tsubo = 0.3025;        // m² to 坪
    CRoundTypeParamArray m_roundSets;
    CAreaTriangleAttr m_triangle;
    CAreaRectAttr m_rect;
    CAreaArcAttr m_arc;
    CAreaTrapezoidAttr m_trapezoid;
    CAreaCircleAttr m_circle;
    CAreaEllipseAttr m_ellipse;
    CAttributeCommonParamArray m_common;
    CAreaListAttr m_figureList;
    CAreaListAttr m_elementList;
    CAreaListAttr m_subtotalList;
    CAreaListAttr m_floorSheetList;
    CAttributeTotalAreaParam m_totalArea;
    CSumetraParamArray m_patterns;
    CTreeShowItem m_treeShow;

private:
    void ReadFile(CFileArchive& ar);
    void WriteFile(CFileArchive& ar) const;
    // A layer still 0 becomes the layer "スメトラ".
    void FixLayers();
};

// The per-user settings folder (the host's special location 13, then "ORVEK Software", "ArchiCAD25" and
// "スメトラ", created when missing) as a UTF-8 path ending in "/"; "" when the host gives no location.
std::string GetAppDataPath();
