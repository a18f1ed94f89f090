/*
 * Compares block sets, measures plan polygons, fills in the default pitch and moves sets to and
 * from an archive. A single Serialize body serves loading and saving alike, so the order of its
 * calls is the archive layout and must match on both sides. The archive version decides which
 * fields take part. Nested lists and points go through their own Serialize, and the first one that
 * reports failure ends the record. The array form wraps the record form of the single set.
 */
#include "CSyasenCheckBlockParam.h"

#include <algorithm>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"

namespace {
// Archive versions that brought fields.
constexpr int kVersionSectionLines = 14;
constexpr int kVersionRoadDistances = 16;
constexpr int kVersionSpares = 26;
constexpr int kVersionSpare4 = 27;
} // namespace

void CSyasenCheckRoadDistanceArray::Add(double d)
{
    // The comparison is exact, so 4.0 and 4.0000001 both stay in the list; a NaN equals nothing
    // and would be appended on every call.
    if (std::find(begin(), end(), d) == end()) {
        push_back(d);
    }
}

bool CSyasenCheckRoadDistanceArray::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CSyasenCheckRoadDistanceArray");
    // The element callback returns true whatever happens, so a false result can come only from
    // SerializeList itself.
    return ar.SerializeList(*this, static_cast<int>(sizeof(double)), [&ar](double& d) {
        ar.Serialize(d);
        return true;
    });
}

bool CSyasenCheckBlockParam::operator==(const CSyasenCheckBlockParam& o) const
{
    // A field added to the class has to be added here too, or two sets that differ only in it
    // compare equal.
    return blockNo == o.blockNo && edgeNo == o.edgeNo && groupNo == o.groupNo && spare1 == o.spare1 &&
           spare2 == o.spare2 && spare3 == o.spare3 && spare4 == o.spare4 && roadDistances == o.roadDistances &&
           groundHeight == o.groundHeight && refNo == o.refNo && spare5 == o.spare5 && spare6 == o.spare6 &&
           spare7 == o.spare7 && calcKind == o.calcKind && blocks == o.blocks && chkPoints == o.chkPoints &&
           radialChkPoints == o.radialChkPoints && slopeBlocks == o.slopeBlocks && siteBlocks == o.siteBlocks &&
           cpntLines == o.cpntLines && baseEdgePoint == o.baseEdgePoint && planEdgePoint == o.planEdgePoint &&
           pitchBaseWidth == o.pitchBaseWidth && cpntPitch == o.cpntPitch && baseHeight1 == o.baseHeight1 &&
           baseHeight2 == o.baseHeight2 && begPoint == o.begPoint && endPoint == o.endPoint &&
           lineLength == o.lineLength && rangeBeg == o.rangeBeg && rangeEnd == o.rangeEnd &&
           optionFlag == o.optionFlag && usedPitch == o.usedPitch && dataType == o.dataType &&
           sectionLines == o.sectionLines;
}

std::string CSyasenCheckBlockParam::GetDataTypeName(int type)
{
    switch (type) {
    case DATA_AUTO: return "自動";
    case DATA_ARBITRARY: return "任意";
    case DATA_COMPOSITE: return "複合隣地";
    case DATA_REDISTRICT: return "再地区";
    default: return "不明";
    }
}

void CSyasenCheckBlockParam::GetCpntPitch()
{
    // With a base width of 3.0 an unset pitch becomes 1.5. From then on it counts as set, so a
    // later change of pitchBaseWidth no longer reaches it; a base width of 0 leaves it unset.
    if (cpntPitch == 0.0) {
        cpntPitch = pitchBaseWidth * 0.5;
    }
}

double CSyasenCheckBlockParam::CalcArea(const std::vector<CKivCoord3DEx>& points)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CKivCoord3DEx& p = points[i];
        // The first point is paired with the last, which closes the polygon without a repeated
        // vertex. For (0,0), (2,0), (2,1), (0,1) only the top edge contributes, (1 + 1) * (2 - 0)
        // = 4, and half of that is the area 2.
        const CKivCoord3DEx& prev = points[i == 0 ? points.size() - 1 : i - 1];
        sum += (p.y + prev.y) * (prev.x - p.x);
    }
    return 0.5 * sum;
}

bool CSyasenCheckBlockParam::SaveBlockData(CKivFileIO& file, const std::vector<std::vector<CKivCoord3DEx>>& polygons)
{
    return file.SaveList(polygons, [&file](const std::vector<CKivCoord3DEx>& polygon) {
        return file.SaveList(polygon, [&file](const CKivCoord3DEx& p) { return p.SaveData(file); });
    });
}

bool CSyasenCheckBlockParam::Serialize(CKivArchiveCore& ar)
{
    // The body works on s, not on the members of this, so it holds for whichever object the helper
    // passes in.
    return KivSerializeRecord(ar, *this, [&ar](CSyasenCheckBlockParam& s) {
        ar.SerializeClassName("CSyasenCheckBlockParam");
        ar.Serialize(s.blockNo);
        ar.Serialize(s.edgeNo);
        ar.Serialize(s.groupNo);
        // The older form has room for one distance: {4, 6} is written as 4, and an empty list is
        // written as 0 and comes back as {0}.
        if (ar.GetVersion() < kVersionRoadDistances) {
            double first = s.roadDistances.empty() ? 0.0 : s.roadDistances.front();
            ar.Serialize(first);
            // Without this test, saving to an old version would cut the live list down to its
            // first distance.
            if (ar.IsLoading()) {
                s.roadDistances.assign(1, first);
            }
        } else if (!s.roadDistances.Serialize(ar)) {
            return false;
        }
        ar.Serialize(s.groundHeight);
        ar.Serialize(s.refNo);
        // The order of this list is the archive order and differs from the order of declaration;
        // rearranging it would make existing archives load into the wrong fields.
        for (double* d : {&s.spare5, &s.spare6, &s.spare7, &s.pitchBaseWidth, &s.cpntPitch, &s.baseHeight1,
                          &s.baseHeight2, &s.lineLength, &s.rangeBeg, &s.rangeEnd}) {
            ar.Serialize(*d);
        }
        ar.Serialize(s.optionFlag);
        ar.Serialize(s.usedPitch);
        ar.Serialize(s.dataType);
        // In an older archive these fields are absent, and s keeps the values it already holds.
        if (ar.GetVersion() >= kVersionSpares) {
            ar.Serialize(s.spare1);
            ar.Serialize(s.spare2);
            ar.Serialize(s.spare3);
        }
        if (ar.GetVersion() >= kVersionSpare4) {
            ar.Serialize(s.spare4);
        }
        // The || chain reads from left to right and stops at the first failure, so its order is
        // part of the layout as well.
        if (!s.calcKind.Serialize(ar) || !s.blocks.Serialize2(ar) || !s.chkPoints.Serialize(ar) ||
            !s.radialChkPoints.Serialize(ar) || !s.slopeBlocks.Serialize2(ar) || !s.siteBlocks.Serialize2(ar) ||
            !s.cpntLines.Serialize(ar) || !s.baseEdgePoint.Serialize(ar) || !s.planEdgePoint.Serialize(ar) ||
            !s.begPoint.Serialize(ar) || !s.endPoint.Serialize(ar) || !s.refPoint.Serialize(ar)) {
            return false;
        }
        return ar.GetVersion() < kVersionSectionLines || s.sectionLines.Serialize(ar);
    });
}

int CSyasenCheckBlockParamArray::GetCurrentAutoBlockSize() const
{
    return static_cast<int>(std::count_if(begin(), end(), [](const CSyasenCheckBlockParam& s) {
        return s.dataType == CSyasenCheckBlockParam::DATA_AUTO;
    }));
}

bool CSyasenCheckBlockParamArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSyasenCheckBlockParamArray", *this);
}
