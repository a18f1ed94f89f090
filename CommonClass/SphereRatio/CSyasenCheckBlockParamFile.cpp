// The file records of the setback-check block set and its list: the current layout (tag 1023) and every older
// layout from tag 1000 on, whose missing fields are converted or keep their values.

#include <utility>

#include "CKivFileIO.h"
#include "CPlanBuilding.h"
#include "CSyasenCheckBlockParam.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"

namespace {

using Outlines = std::vector<std::vector<CKivCoord3DEx>>;

// Tags that brought or changed fields.
enum : int {
    kTagPointBlocks = 1001,   // check points with their set-0 block sets
    kTagOldKinds = 1002,      // the calculation kinds as one old kind
    kTagLegacyPlan = 1003,    // planned buildings as a legacy block list
    kTagOldPoints = 1004,     // check points in their older record; the last tag with two dropped ints
    kTagExtraLists = 1006,    // two more legacy lists of the half-cut envelope
    kTagCurrentKinds = 1007,  // the calculation-kinds record, the points and the range fields
    kTagRefNo = 1008,
    kTagSpareList = 1009,     // a block list that is read and dropped
    kTagOptionFlag = 1010,
    kTagLines = 1011,
    kTagSiteBlocks = 1012,
    kTagBlockLists = 1013,    // block lists as their own records
    kTagGroup = 1014,
    kTagSpares = 1015,
    kTagEdgePoints = 1016,
    kTagLineRecords = 1017,
    kTagSecondWidth = 1018,
    kTagPitch = 1019,
    kTagSectionLines = 1020,
    kTagIntDataType = 1021,
    kTagRoadDistance = 1022,
};

// The least bytes of a check point's record in any layout (its 64-byte values).
constexpr int kMinPointBytes = 64;
// A planned building: its flag and corner count.
constexpr int kMinBuildingBytes = 5;

// A legacy block list turned into blocks with the role flags given and added to the list.
bool LoadLegacyBlocks(CKivFileIO& file, int* remaining, bool setback, bool shadow, CKivBlockCubeArray& blocks)
{
    Outlines outlines;
    if (!CSphereRatioParam::LoadBlockData(file, remaining, outlines)) {
        return false;
    }
    CSphereRatioParam::AddBlockSub(outlines, setback, shadow, blocks);
    return true;
}

// A block list in the form of the tag: its own record from tag 1013, otherwise a legacy list whose blocks have
// both role flags clear, added to the list.
bool LoadBlockList(CKivFileIO& file, int* remaining, int tag, CKivBlockCubeArray& blocks)
{
    if (tag >= kTagBlockLists) {
        return blocks.LoadData(file, remaining);
    }
    return LoadLegacyBlocks(file, remaining, false, false, blocks);
}

// A list of `count` elements read one after another, so that nothing is allocated for elements the file does
// not hold; the count has been checked against the remaining bytes.
template <class List, class Read>
bool LoadEach(int count, List& list, Read read)
{
    List loaded;
    for (int i = 0; i < count; ++i) {
        typename List::value_type element;
        if (!read(element, i)) {
            return false;
        }
        loaded.push_back(std::move(element));
    }
    list = std::move(loaded);
    return true;
}

// The calculation kinds of one old kind (tags 1002 to 1006); false for a kind outside 0 to 3.
bool SetOldKind(CSyasenCheckCalcKind& kind, int old)
{
    if (old < 0 || old > 3) {
        return false;
    }
    CSyasenCheckCalcKind converted;
    converted.arcCpntFlag = kind.arcCpntFlag;
    converted.auxFlag = kind.auxFlag;
    converted.begLineType = converted.endLineType = CSyasenCheckCalcKind::LINE_BOUNDARY;
    if (old != 0) {
        converted.begLineType = converted.endLineType = CSyasenCheckCalcKind::LINE_OLD;
    }
    if (old == 1) {
        converted.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
    }
    if (old == 3) {
        converted.begCutType = converted.endCutType = CSyasenCheckCalcKind::CUT_HALF;
    }
    kind = converted;
    return true;
}

// Every kind, type and offset 0; the flags kept.
void ClearKinds(CSyasenCheckCalcKind& kind)
{
    SetOldKind(kind, 0);
}

// One radial check point in the layout of the tag; a point without reference points takes the set's begin and
// end point.
bool LoadRadialPoint(CKivFileIO& file, int* remaining, int tag, CSyasenCheckBlockParam& set, CSphereRatioParam& p)
{
    bool read = false;
    if (tag >= kTagCurrentKinds) {
        read = p.LoadData(file, remaining);
    } else if (tag >= kTagOldPoints) {
        read = p.LoadOldData(file, remaining, set.calcKind);
    } else {
        unsigned char bytes[SphereRatio::STORED_SIZE];
        read = CKivFileIO::TakeBytes(remaining, sizeof bytes) && file.Read(bytes, sizeof bytes);
        if (read) {
            p.values.FromBytes(bytes);
        }
        read = read && (tag < kTagPointBlocks ||
                        (p.set0Base.LoadData(file, remaining) && p.set0Plan.LoadData(file, remaining)));
        read = read && (tag < kTagOldKinds || LoadLegacyBlocks(file, remaining, true, false, p.ownBlocks));
        read = read && (tag != kTagLegacyPlan || LoadLegacyBlocks(file, remaining, false, true, p.ownBlocks));
    }
    if (read && !p.refPointsSet) {
        p.refPoint1 = set.begPoint;
        p.refPoint2 = set.endPoint;
        p.refPointsSet = true;
    }
    return read;
}

template <class Read>
bool LoadPoints(CKivFileIO& file, int* remaining, CSphereRatioParamArray& points, Read read)
{
    int count = 0;
    return file.LoadCount(count, remaining, kMinPointBytes) &&
           LoadEach(count, points, [&read](CSphereRatioParam& p, int) { return read(p); });
}

bool SavePoints(CKivFileIO& file, const CSphereRatioParamArray& points)
{
    return file.SaveList(points, [&file](const CSphereRatioParam& p) { return p.SaveData(file); });
}

// The planned buildings of tags up to 1002, added to the blocks as planned-building blocks.
bool LoadPlanBuildings(CKivFileIO& file, int* remaining, CKivBlockCubeArray& blocks)
{
    int count = 0;
    CPlanBuildingArray buildings;
    if (!file.LoadCount(count, remaining, kMinBuildingBytes) ||
        !LoadEach(count, buildings, [&](CPlanBuilding& b, int) { return b.LoadData(file, remaining); })) {
        return false;
    }
    Outlines outlines;
    for (const CPlanBuilding& building : buildings) {
        outlines.emplace_back(building.points.begin(), building.points.end());
    }
    CSphereRatioParam::AddBlockSub(outlines, false, true, blocks);
    return true;
}

// The lines of tags 1011 to 1016: int32 M, then one line of M vertices; M below 1 empties the lines.
bool LoadOldLines(CKivFileIO& file, int* remaining, CSyasenCheckCpntlineArray& lines)
{
    int count = 0;
    if (!file.LoadValue(count, remaining)) {
        return false;
    }
    if (count < 1) {
        lines.clear();
        return true;
    }
    if (count > *remaining / CKivCoord3DCrsPnt::RECORD_SIZE) {
        return false;
    }
    CKivCoord3DCrsPntArray line;
    if (!LoadEach(count, line, [&](CKivCoord3DCrsPnt& v, int) { return v.LoadData(file, remaining); })) {
        return false;
    }
    lines.assign(1, std::move(line));
    return true;
}

// Older records keep the two arc-centre kinds the other way round.
void SwapArcKinds(CSyasenCheckCpntlineArray& lines)
{
    for (CKivCoord3DCrsPntArray& line : lines) {
        for (CKivCoord3DCrsPnt& v : line) {
            if (v.kind == CKivCoord3DCrsPnt::CENTER_CCW) {
                v.kind = CKivCoord3DCrsPnt::CENTER_CW;
            } else if (v.kind == CKivCoord3DCrsPnt::CENTER_CW) {
                v.kind = CKivCoord3DCrsPnt::CENTER_CCW;
            }
        }
    }
}

// The half-cut envelope lists of tags 1003 to 1006: used when the kinds match, otherwise dropped.
bool LoadEnvelopeLists(CKivFileIO& file, int* remaining, bool use, CKivBlockCubeArray& blocks)
{
    Outlines base;
    Outlines plan;
    if (!CSphereRatioParam::LoadBlockData(file, remaining, base) ||
        !CSphereRatioParam::LoadBlockData(file, remaining, plan)) {
        return false;
    }
    if (use) {
        CSphereRatioParam::AddBlockSub(base, true, false, blocks);
        CSphereRatioParam::AddBlockSub(plan, false, true, blocks);
    }
    return true;
}

bool LoadHeader(CKivFileIO& file, int* remaining, int tag, CSyasenCheckBlockParam& s)
{
    if (!file.LoadValue(s.edgeNo, remaining)) {
        return false;
    }
    if (tag >= kTagGroup && (!file.LoadValue(s.groupNo, remaining) || !file.LoadValue(s.groundHeight, remaining))) {
        return false;
    }
    if (tag >= kTagSpares && (!file.LoadValue(s.spare5, remaining) || !file.LoadValue(s.spare6, remaining) ||
                              !file.LoadValue(s.spare7, remaining))) {
        return false;
    }
    if (tag >= kTagRefNo) {
        if (!file.LoadValue(s.refNo, remaining)) {
            return false;
        }
        if (tag == kTagRefNo) {
            s.refNo = -1;
        }
    }
    s.optionFlag = false;
    if (tag >= kTagCurrentKinds) {
        for (double* d : {&s.pitchBaseWidth, &s.baseHeight1, &s.baseHeight2, &s.lineLength, &s.rangeBeg, &s.rangeEnd}) {
            if (!file.LoadValue(*d, remaining)) {
                return false;
            }
        }
        if (!s.begPoint.LoadData(file, remaining) || !s.endPoint.LoadData(file, remaining)) {
            return false;
        }
        if (tag >= kTagOptionFlag && !file.LoadValue(s.optionFlag, remaining)) {
            return false;
        }
        if (tag == CSyasenCheckBlockParam::TAG && !s.refPoint.LoadData(file, remaining)) {
            return false;
        }
    }
    int dropped = 0;
    return tag > kTagOldPoints || (file.LoadValue(dropped, remaining) && file.LoadValue(dropped, remaining));
}

bool LoadKinds(CKivFileIO& file, int* remaining, int tag, CSyasenCheckCalcKind& kind)
{
    if (tag >= kTagCurrentKinds) {
        if (!kind.LoadData(file, remaining)) {
            return false;
        }
        if (tag <= kTagEdgePoints && kind.calcType == CSyasenCheckCalcKind::CALC_RADIAL) {
            kind.begLineType = kind.endLineType = CSyasenCheckCalcKind::LINE_RADIAL;
        }
        return true;
    }
    if (tag >= kTagOldKinds) {
        int old = 0;
        return file.LoadValue(old, remaining) && SetOldKind(kind, old);
    }
    ClearKinds(kind);
    return true;
}

// Steps from the blocks to the planned buildings and envelope lists of the older layouts.
bool LoadBlocksAndPoints(CKivFileIO& file, int* remaining, int tag, CSyasenCheckBlockParam& s)
{
    const bool blocksRead = tag >= kTagBlockLists ? s.blocks.LoadData(file, remaining)
                                                  : LoadLegacyBlocks(file, remaining, true, false, s.blocks);
    if (!blocksRead || !LoadPoints(file, remaining, s.radialChkPoints, [&](CSphereRatioParam& p) {
            return LoadRadialPoint(file, remaining, tag, s, p);
        })) {
        return false;
    }
    if (tag >= kTagCurrentKinds) {
        if (!LoadPoints(file, remaining, s.chkPoints, [&](CSphereRatioParam& p) { return p.LoadData(file, remaining); })) {
            return false;
        }
    } else {
        s.chkPoints = s.radialChkPoints;
    }
    if (tag <= kTagOldKinds && !LoadPlanBuildings(file, remaining, s.blocks)) {
        return false;
    }
    if (tag >= kTagLegacyPlan && tag <= kTagSiteBlocks && !LoadLegacyBlocks(file, remaining, false, true, s.blocks)) {
        return false;
    }
    if (tag >= kTagLegacyPlan && tag < kTagCurrentKinds) {
        const CSyasenCheckCalcKind& k = s.calcKind;
        const bool basic = k.calcType == CSyasenCheckCalcKind::CALC_BASIC && k.begLineType == CSyasenCheckCalcKind::LINE_OLD;
        if (!LoadEnvelopeLists(file, remaining, basic && k.begCutType == CSyasenCheckCalcKind::CUT_NONE, s.blocks)) {
            return false;
        }
        if (tag == kTagExtraLists &&
            !LoadEnvelopeLists(file, remaining, basic && k.begCutType == CSyasenCheckCalcKind::CUT_HALF, s.blocks)) {
            return false;
        }
    }
    return true;
}

// Steps from the envelope source blocks to the section lines.
bool LoadSourcesAndLines(CKivFileIO& file, int* remaining, int tag, CSyasenCheckBlockParam& s)
{
    if (tag >= kTagCurrentKinds && !LoadBlockList(file, remaining, tag, s.slopeBlocks)) {
        return false;
    }
    if (tag >= kTagSpareList) {
        CKivBlockCubeArray dropped;
        if (!LoadBlockList(file, remaining, tag, dropped)) {
            return false;
        }
    }
    if (tag <= kTagSpareList) {
        s.blocks.EraseSameBlock();
        s.slopeBlocks.EraseSameBlock();
        for (CSphereRatioParam& p : s.radialChkPoints) {
            p.ownBlocks.EraseSameBlock();
        }
    }
    if (tag >= kTagLineRecords) {
        if (!s.cpntLines.LoadData(file, remaining)) {
            return false;
        }
    } else if (tag >= kTagLines && !LoadOldLines(file, remaining, s.cpntLines)) {
        return false;
    }
    if (tag < kTagSiteBlocks) {
        return true;
    }
    if (!file.LoadValue(s.usedPitch, remaining) || !LoadBlockList(file, remaining, tag, s.siteBlocks)) {
        return false;
    }
    if (tag < kTagEdgePoints) {
        return true;
    }
    if (!s.baseEdgePoint.LoadData(file, remaining) || !s.planEdgePoint.LoadData(file, remaining)) {
        return false;
    }
    if (tag >= kTagIntDataType) {
        if (!file.LoadValue(s.dataType, remaining)) {
            return false;
        }
    } else if (tag >= kTagLineRecords) {
        unsigned char type = 0;
        if (!file.LoadValue(type, remaining)) {
            return false;
        }
        s.dataType = type;
    }
    double secondWidth = 0.0;
    return (tag < kTagSecondWidth || file.LoadValue(secondWidth, remaining)) &&
           (tag < kTagPitch || file.LoadValue(s.cpntPitch, remaining)) &&
           (tag < kTagSectionLines || s.sectionLines.LoadData(file, remaining));
}

} // namespace

bool CSyasenCheckBlockParam::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSyasenCheckBlockParam& s) {
        int tag = 0;
        if (!KivLoadTag(file, remaining, FIRST_TAG, TAG, &tag) || !LoadHeader(file, remaining, tag, s) ||
            !LoadKinds(file, remaining, tag, s.calcKind) || !LoadBlocksAndPoints(file, remaining, tag, s) ||
            !LoadSourcesAndLines(file, remaining, tag, s)) {
            return false;
        }
        if (s.begPoint == s.endPoint) {
            s.edgeNo = -1;
        }
        if (tag >= kTagRoadDistance) {
            double distance = 0.0;
            if (!file.LoadValue(distance, remaining)) {
                return false;
            }
            s.roadDistances.Add(distance);
        }
        if (tag <= kTagRoadDistance) {
            SwapArcKinds(s.cpntLines);
        }
        return true;
    });
}

bool CSyasenCheckBlockParam::SaveData(CKivFileIO& file) const
{
    const CKivBlockCubeArray placeholder;
    return file.SaveValue(TAG) && file.SaveValue(edgeNo) && file.SaveValue(groupNo) &&
           file.SaveValue(groundHeight) && file.SaveValue(spare5) && file.SaveValue(spare6) &&
           file.SaveValue(spare7) && file.SaveValue(refNo) && file.SaveValue(pitchBaseWidth) &&
           file.SaveValue(baseHeight1) && file.SaveValue(baseHeight2) && file.SaveValue(lineLength) &&
           file.SaveValue(rangeBeg) && file.SaveValue(rangeEnd) && begPoint.SaveData(file) &&
           endPoint.SaveData(file) && file.SaveValue(optionFlag) && refPoint.SaveData(file) &&
           calcKind.SaveData(file) && blocks.SaveData(file) && SavePoints(file, radialChkPoints) &&
           SavePoints(file, chkPoints) && slopeBlocks.SaveData(file) && placeholder.SaveData(file) &&
           cpntLines.SaveData(file) && file.SaveValue(usedPitch) && siteBlocks.SaveData(file) &&
           baseEdgePoint.SaveData(file) && planEdgePoint.SaveData(file) && file.SaveValue(dataType) &&
           file.SaveValue(pitchBaseWidth) && file.SaveValue(cpntPitch) && sectionLines.SaveData(file) &&
           file.SaveValue(roadDistances.empty() ? 0.0 : roadDistances.front());
}

bool CSyasenCheckBlockParamArray::ReadData(CKivFileIO& file, int size, void* /*unused*/, void* /*unused2*/)
{
    if (size < 4) {
        return false;
    }
    int remaining = size - 4;
    int count = 0;
    if (!file.Read(&count, sizeof(count)) || count < 0 || count > remaining / CSyasenCheckBlockParam::MIN_FILE_BYTES) {
        return false;
    }
    CSyasenCheckBlockParamArray read;
    const bool loaded = LoadEach(count, read, [&](CSyasenCheckBlockParam& s, int i) {
        s.blockNo = i;
        return s.LoadData(file, &remaining);
    });
    if (!loaded || remaining != 0) {
        return false;
    }
    *this = std::move(read);
    return true;
}

bool CSyasenCheckBlockParamArray::ReadData2(CKivFileIO& file, int size, void* unused, void* unused2)
{
    return ReadData(file, size, unused, unused2);
}

bool CSyasenCheckBlockParamArray::SaveData(CKivFileIO& file, void* /*unused*/, void* /*unused2*/) const
{
    return KivSaveRecordList(file, *this);
}
