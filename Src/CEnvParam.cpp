/*
 * Reads and writes the user's settings as a settings file and as part of a project record, and
 * finds the folder for per-user files. LoadData and SaveData open the file archive, and ReadFile
 * and WriteFile move the fields through it. Fields are told apart by their position, so the order
 * of the calls is the format. Version tests let older data pass through the same code; a field the
 * data lacks keeps its value or, for the element list, is copied from another. The project form
 * has its own version numbers and field order.
 */
#include "CEnvParam.h"

#include "CArchive.h"
#include "CFileArchive.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"
#include "IOFileSystem.hpp"
#include "IOFolder.hpp"
#include "StoredValueEquality.h"

namespace {

// The layer that takes the place of a missing one.
const GS::uchar_t* const kOwnLayerName = u"スメトラ";

// Settings-file versions that brought or dropped fields.
constexpr int kFileTriangleBaseUntil = 8; // a bool after the first switch: the triangle base switch
// A constant ending in Until names the last version that holds its field; the others name the
// first version with the field or its new form. So a version 8 file has the triangle base switch
// and no fill-pen switch, and a version 9 file the reverse.
constexpr int kFileNoFillPens = 9;
constexpr int kFileLayers = 12;           // before: one short
constexpr int kFileLayersDefaultCode = 21; // layer names in the default code; before in UTF-8
constexpr int kFileDroppedIntUntil = 4;   // an int32 after the layers
constexpr int kFileElementList = 14;      // before: a copy of the subtotal list
constexpr int kFileEllipse = 18;
constexpr int kFileTotalArea = 4;
constexpr int kFileTreeShow = 11;
constexpr int kFileTsubo = 16;
constexpr int kFileLengthSnap = 18;
constexpr int kFileFloorSheet = 20;

// Project archive versions that brought fields.
constexpr int kArchiveSwitches = 1014;
constexpr int kArchiveLayers = 1022;      // before: one short
constexpr int kArchiveLayersDefaultCode = 1042;
constexpr int kArchiveTsubo = 1033;
constexpr int kArchiveSnapAndTexts = 1037;
constexpr int kArchiveElementList = 1024; // before: a copy of the subtotal list
constexpr int kArchiveTreeShow = 1019;
constexpr int kArchiveFloorSheet = 1040;

// The schedules of calculation elements, subtotal folders and floor sheets leave ten blank rows after them.
constexpr int kListGapRows = 10;

} // namespace

CEnvParam::CEnvParam()
{
    m_elementList.gapRows = kListGapRows;
    m_subtotalList.gapRows = kListGapRows;
    m_floorSheetList.gapRows = kListGapRows;
}

CEnvParam::~CEnvParam() = default;
CEnvParam::CEnvParam(const CEnvParam& other) = default;
CEnvParam::CEnvParam(CEnvParam&& other) noexcept = default;
CEnvParam& CEnvParam::operator=(const CEnvParam& other) = default;
CEnvParam& CEnvParam::operator=(CEnvParam&& other) noexcept = default;

bool CEnvParam::operator==(const CEnvParam& other) const
{
    return m_layer == other.m_layer && m_outputLayer == other.m_outputLayer &&
           m_blankDecimals == other.m_blankDecimals && m_dropZeroDecimal == other.m_dropZeroDecimal &&
           m_fillGaps == other.m_fillGaps && m_lengthComma == other.m_lengthComma &&
           m_areaComma == other.m_areaComma && m_lengthSnap == other.m_lengthSnap &&
           m_noFillPens == other.m_noFillPens && SameStoredValue(m_tsubo, other.m_tsubo) &&
           m_roundSets == other.m_roundSets &&
           m_triangle == other.m_triangle && m_rect == other.m_rect && m_arc == other.m_arc &&
           m_trapezoid == other.m_trapezoid && m_circle == other.m_circle && m_ellipse == other.m_ellipse &&
           m_common == other.m_common && m_figureList == other.m_figureList &&
           m_elementList == other.m_elementList && m_subtotalList == other.m_subtotalList &&
           m_floorSheetList == other.m_floorSheetList && m_totalArea == other.m_totalArea &&
           m_patterns == other.m_patterns && m_treeShow == other.m_treeShow;
}

bool CEnvParam::Serialize(CFileArchive& ar)
{
    if (!ar.IsLoading()) {
        WriteFile(ar);
        return ar.GetError() == CFileArchive::ERROR_NONE;
    }
    const int version = ar.GetVersion();
    if (version < OldestFileVersion || version > FileVersion) {
        GSWriteReport(GS::UniString(u"ファイルのバージョンが異なります"));
        return false;
    }
    // The copy starts from the current settings, so a field missing from the file's version keeps
    // its present value. At every version this holds for m_blankDecimals and m_dropZeroDecimal,
    // which have no place in the file form.
    CEnvParam read(*this);
    read.ReadFile(ar);
    if (ar.GetError() != CFileArchive::ERROR_NONE) {
        return false;
    }
    read.FixLayers();
    *this = std::move(read);
    return true;
}

void CEnvParam::ReadFile(CFileArchive& ar)
{
    const int version = ar.GetVersion();
    m_roundSets.Read(ar);
    ar >> m_fillGaps;
    if (version <= kFileTriangleBaseUntil) {
        ar >> m_triangle.baseSwitch;
    }
    ar >> m_lengthComma >> m_areaComma;
    if (version >= kFileNoFillPens) {
        ar >> m_noFillPens;
    }
    if (version >= kFileLayers) {
        const GSCharCode code = version >= kFileLayersDefaultCode ? CC_Default : CC_UTF8;
        ar.LoadAttribute(API_LayerID, m_layer, code);
        ar.LoadAttribute(API_LayerID, m_outputLayer, code);
    } else {
        // The old short is read just to move past it; both layers keep the values the copy came
        // with.
        short dropped = 0;
        ar >> dropped;
    }
    if (version <= kFileDroppedIntUntil) {
        int dropped = 0;
        ar >> dropped;
    }
    m_triangle.Read(ar);
    m_rect.Read(ar);
    m_arc.Read(ar);
    m_trapezoid.Read(ar);
    m_circle.Read(ar);
    m_common.Read(ar);
    if (version >= kFileEllipse) {
        m_ellipse.Read(ar);
    }
    m_figureList.Read(ar);
    m_subtotalList.Read(ar);
    if (version >= kFileElementList) {
        m_elementList.Read(ar);
    } else {
        // Must follow the reading of the subtotal list, whose settings versions 3 to 13 use for
        // both lists.
        m_elementList = m_subtotalList;
    }
    m_patterns.Read(ar);
    if (version >= kFileTotalArea) {
        m_totalArea.Read(ar);
    }
    if (version >= kFileTreeShow) {
        m_treeShow.Read(ar);
    }
    if (version >= kFileTsubo) {
        ar >> m_tsubo;
    }
    if (version >= kFileLengthSnap) {
        ar >> m_lengthSnap;
    }
    if (version >= kFileFloorSheet) {
        m_floorSheetList.Read(ar);
    }
}

// Writes the layout that ReadFile expects at version 24, the version SaveData gives the archive. A
// new or moved field needs the same step in ReadFile and a raised FileVersion, or the fields after
// it are read from the wrong bytes.
void CEnvParam::WriteFile(CFileArchive& ar) const
{
    m_roundSets.Write(ar);
    ar << m_fillGaps << m_lengthComma << m_areaComma << m_noFillPens;
    ar.SaveAttribute(API_LayerID, m_layer, CC_Default);
    ar.SaveAttribute(API_LayerID, m_outputLayer, CC_Default);
    m_triangle.Write(ar);
    m_rect.Write(ar);
    m_arc.Write(ar);
    m_trapezoid.Write(ar);
    m_circle.Write(ar);
    m_common.Write(ar);
    m_ellipse.Write(ar);
    m_figureList.Write(ar);
    m_subtotalList.Write(ar);
    m_elementList.Write(ar);
    m_patterns.Write(ar);
    m_totalArea.Write(ar);
    m_treeShow.Write(ar);
    ar << m_tsubo << m_lengthSnap;
    m_floorSheetList.Write(ar);
}

void CEnvParam::Serialize(CArchive& ar, bool /*flag*/)
{
    const int version = ar.GetVersion();
    const bool loading = ar.IsLoading();
    // The fields are reached through env and not through this object, because a load that fails
    // halfway must leave the object unchanged.
    ar.SerializeRecord(*this, [&](CEnvParam& env) {
        if (version >= kArchiveSwitches) {
            ar.Serialize(env.m_fillGaps);
            ar.Serialize(env.m_lengthComma);
            ar.Serialize(env.m_areaComma);
            ar.Serialize(env.m_noFillPens);
        }
        if (version >= kArchiveLayers) {
            const GSCharCode code = version >= kArchiveLayersDefaultCode ? CC_Default : CC_UTF8;
            ar.SerializeAttribute(API_LayerID, env.m_layer, code);
            ar.SerializeAttribute(API_LayerID, env.m_outputLayer, code);
        } else {
            // A save at a version before 1022 writes 0 in this place; a load throws the value
            // away.
            short dropped = 0;
            ar.Serialize(dropped);
        }
        if (version >= kArchiveTsubo) {
            ar.Serialize(env.m_tsubo);
        }
        if (version >= kArchiveSnapAndTexts) {
            ar.Serialize(env.m_lengthSnap);
            ar.Serialize(env.m_blankDecimals);
            ar.Serialize(env.m_dropZeroDecimal);
        }
        if (version >= kArchiveSwitches) {
            env.SerializeFigureRecords(ar);
        }
        // The ellipse joined the format at 1037, later than the other figures, so it has its own
        // test here and stays out of SerializeFigureRecords, whose layout older project records
        // share.
        if (version >= kArchiveSnapAndTexts) {
            env.m_ellipse.Serialize(ar);
        }
        if (version >= kArchiveSwitches) {
            env.m_figureList.Serialize(ar);
            env.m_subtotalList.Serialize(ar);
        }
        if (version >= kArchiveElementList) {
            env.m_elementList.Serialize(ar);
        } else if (loading) {
            // Versions 1014 to 1023 copy the subtotal list just read. Below 1014 that list is not
            // read either, so the copy takes the one the record already had.
            env.m_elementList = env.m_subtotalList;
        }
        if (version >= kArchiveSwitches) {
            env.m_totalArea.Serialize(ar);
            env.m_patterns.SerializeEnv(ar);
        }
        if (version >= kArchiveTreeShow) {
            env.m_treeShow.Serialize(ar);
        }
        if (version >= kArchiveFloorSheet) {
            env.m_floorSheetList.Serialize(ar);
        }
    });
    // An exception leaves before this point, so the layers are filled in just after a whole record
    // was read. A save does not touch them.
    if (loading) {
        FixLayers();
    }
}

void CEnvParam::SerializeFigureRecords(CArchive& ar)
{
    m_roundSets.Serialize(ar);
    m_triangle.Serialize(ar);
    m_rect.Serialize(ar);
    m_arc.Serialize(ar);
    m_trapezoid.Serialize(ar);
    m_circle.Serialize(ar);
    m_common.Serialize(ar);
}

bool CEnvParam::LoadData(const GS::UniString& path)
{
    CFileArchive ar(path);
    // Open returns 0 even for a file too short to hold its version and only sets the error, so
    // both are tested.
    if (ar.Open() != CFileArchive::ERROR_NONE || ar.GetError() != CFileArchive::ERROR_NONE) {
        return false;
    }
    return Serialize(ar);
}

bool CEnvParam::SaveData(const GS::UniString& path) const
{
    // Gives false after the report, so that it can stand behind the || after Close and run just
    // when Close returns an error.
    const auto refused = [&path] {
        GS::UniString text = path;
        text += GS::UniString(u"が保存できません");
        GSWriteReport(text);
        return false;
    };
    CFileArchive ar(path);
    if (ar.Save(FileVersion) != CFileArchive::ERROR_NONE) {
        return refused();
    }
    // A transfer that fails in here needs no test of its own: the error stays set, later transfers
    // do nothing and Close returns it.
    WriteFile(ar);
    // A file that could not be written whole is told as one that could not be made: nothing replaced the target.
    return ar.Close() == CFileArchive::ERROR_NONE || refused();
}

void CEnvParam::FixLayers()
{
    // Both layers start at 0 in a new record. Each is tested by itself, so a layer already chosen
    // is kept when the other is missing.
    if (m_layer == 0) {
        m_layer = CGSUtil::GSSelectLayer(GS::UniString(kOwnLayerName), 0);
    }
    if (m_outputLayer == 0) {
        m_outputLayer = CGSUtil::GSSelectLayer(GS::UniString(kOwnLayerName), 0);
    }
}

std::string GetAppDataPath()
{
    IO::Location location;
    if (IO::FileSystem::GetSpecialLocation(IO::FileSystem::UserSettingsRoot, &location) != NoError) {
        return std::string();
    }
    for (const GS::uchar_t* name : {u"ORVEK Software", u"ArchiCAD25", u"スメトラ"}) {
        // Each folder lies inside the one before, so it is created before the location moves into
        // it.
        IO::Folder(location).CreateFolder(IO::Name(name), 2);
        location.AppendToLocal(IO::Name(name));
    }
    return location.ToSystemPath() + "/";
}
