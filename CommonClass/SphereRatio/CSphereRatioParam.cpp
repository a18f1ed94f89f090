/*
 * Stores, reloads, compares and edits records that hold a check point, its base and plan ratios,
 * and the block sets, angle lists and edges belonging to them. Tagged files go through SaveData
 * and LoadData, with LoadOldData taking the earlier tags; archives go through Serialize, which has
 * its own field order. Both routes pass the SphereRatio part through one fixed byte image. Ratio
 * set 0 lives partly in that image and set 1 in separate members, so code that works on a set
 * picks by number. The file loaders hand the same remaining-byte count down through each step, and
 * the order of the steps is the file format.
 */
#include "CSphereRatioParam.h"

#include <cmath>
#include <cstring>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"

namespace {

constexpr int kCoord3DExBytes = 32;

// Copies through memcpy because the offset after setting1 need not be aligned for a double.
// Advancing the offset by sizeof(T) packs the fields without padding, in the machine's own byte
// order. The caller must leave room for sizeof(T) bytes at the offset.
template <class T>
void Put(unsigned char* bytes, std::size_t& at, const T& value)
{
    std::memcpy(bytes + at, &value, sizeof(T));
    at += sizeof(T);
}

template <class T>
void Get(const unsigned char* bytes, std::size_t& at, T& value)
{
    std::memcpy(&value, bytes + at, sizeof(T));
    at += sizeof(T);
}

// The byte budget must cover the whole image before the read is tried, and values is decoded only
// from a complete read, so a failure leaves it as it was.
bool LoadValues(CKivFileIO& file, int* remaining, SphereRatio& values)
{
    unsigned char bytes[SphereRatio::STORED_SIZE];
    if (!CKivFileIO::TakeBytes(remaining, SphereRatio::STORED_SIZE) || !file.Read(bytes, SphereRatio::STORED_SIZE))
        return false;
    values.FromBytes(bytes);
    return true;
}

bool SaveValues(CKivFileIO& file, const SphereRatio& values)
{
    unsigned char bytes[SphereRatio::STORED_SIZE];
    values.ToBytes(bytes);
    return file.Write(bytes, SphereRatio::STORED_SIZE);
}

// Handles both directions and returns nothing; a failure stays recorded in the archive.
void SerializeValues(CKivArchiveCore& ar, SphereRatio& values)
{
    unsigned char bytes[SphereRatio::STORED_SIZE];
    if (ar.IsLoading()) {
        // After a failed read the buffer may hold indeterminate bytes, so the error is checked
        // before decoding and values keeps its former content.
        ar.Read(bytes, SphereRatio::STORED_SIZE);
        if (ar.GetError() == 0)
            values.FromBytes(bytes);
    } else {
        values.ToBytes(bytes);
        ar.Write(bytes, SphereRatio::STORED_SIZE);
    }
}

// Reads a record of type T and drops it.
template <class T>
bool Skip(CKivFileIO& file, int* remaining)
{
    // Loading into a throwaway object moves the file past the record and charges its bytes to the
    // remaining count, as a real load would.
    T dropped;
    return dropped.LoadData(file, remaining);
}

// A double has no LoadData member, so it needs this specialisation.
template <>
bool Skip<double>(CKivFileIO& file, int* remaining)
{
    double dropped = 0.0;
    return file.LoadValue(dropped, remaining);
}

// The stored sky-factor block sets of a record in file order.
bool LoadBlockSets(CKivFileIO& file, int* remaining, std::initializer_list<CSphereRatioBlock*> sets)
{
    // The list order given by the caller is the file order. Loading stops at the first failure,
    // with the earlier sets already overwritten.
    for (CSphereRatioBlock* set : sets)
        if (!set->LoadData(file, remaining))
            return false;
    return true;
}

// Takes pointers so that a call spells out the file order of the values in one line. Values before
// a failing one have already been assigned.
bool LoadDoubles(CKivFileIO& file, int* remaining, std::initializer_list<double*> values)
{
    for (double* v : values)
        if (!file.LoadValue(*v, remaining))
            return false;
    return true;
}

// The two legacy outline lists, the first made setback-envelope blocks, the second planned-building blocks: the
// record's own blocks, in place of those it had.
bool LoadLegacyBlocks(CKivFileIO& file, int* remaining, CKivBlockCubeArray& blocks)
{
    std::vector<std::vector<CKivCoord3DEx>> base;
    std::vector<std::vector<CKivCoord3DEx>> plan;
    // Both lists are read before blocks is touched, so a failed read leaves the existing blocks in
    // place.
    if (!CSphereRatioParam::LoadBlockData(file, remaining, base) ||
        !CSphereRatioParam::LoadBlockData(file, remaining, plan)) {
        return false;
    }
    // AddBlockSub only appends, so the clearing is done once here, ahead of both calls; the
    // setback blocks therefore come first.
    blocks.Clear();
    CSphereRatioParam::AddBlockSub(base, true, false, blocks);
    CSphereRatioParam::AddBlockSub(plan, false, true, blocks);
    return true;
}

// The base and plan angle lists: the record's angles, in place of those it had (the list loader itself appends).
bool LoadAngles(CKivFileIO& file, int* remaining, CSphereRatioParam& p)
{
    p.baseAngles.clear();
    p.planAngles.clear();
    return p.baseAngles.LoadData(file, remaining) && p.planAngles.LoadData(file, remaining);
}

bool SameAngles(const CSphereAngleParamArray& a, const CSphereAngleParamArray& b)
{
    return KivSameElements(a, b, [](const CSphereAngleParam& x, const CSphereAngleParam& y) { return x == y; });
}

} // namespace

// Doubles are compared exactly, without a tolerance, unlike the point test in IsExisted.
bool SphereRatio::operator==(const SphereRatio& other) const
{
    if (setting1 != other.setting1 || x != other.x || y != other.y || z != other.z || baseValue != other.baseValue ||
        planValue != other.planValue) {
        return false;
    }
    for (int k = 0; k < 5; ++k)
        if (settings[k] != other.settings[k])
            return false;
    return true;
}

// The field order here is the stored layout, shared by file and archive: setting1, five doubles,
// then the settings. FromBytes must read in the same order, and STORED_SIZE must equal the sum of
// the field sizes: 40 bytes of doubles, the settings, and setting1.
void SphereRatio::ToBytes(unsigned char (&bytes)[STORED_SIZE]) const
{
    std::size_t at = 0;
    Put(bytes, at, setting1);
    for (double v : {x, y, z, baseValue, planValue})
        Put(bytes, at, v);
    for (std::int32_t s : settings)
        Put(bytes, at, s);
}

void SphereRatio::FromBytes(const unsigned char (&bytes)[STORED_SIZE])
{
    std::size_t at = 0;
    Get(bytes, at, setting1);
    for (double* v : {&x, &y, &z, &baseValue, &planValue})
        Get(bytes, at, *v);
    for (std::int32_t& s : settings)
        Get(bytes, at, s);
}

// The record has a single check point, so the index is ignored and each call gives the same point.
CKivCoord3D CSphereRatioParam::GetCoord3D(int /*index*/) const
{
    return CKivCoord3D(values.x, values.y, values.z);
}

void CSphereRatioParam::SetCheckPoint(const CKivCoord3D& p)
{
    values.x = p.x;
    values.y = p.y;
    values.z = p.z;
}

bool CSphereRatioParam::operator==(const CSphereRatioParam& other) const
{
    return values == other.values && refPoint1 == other.refPoint1 && refPoint2 == other.refPoint2 &&
           refPointsSet == other.refPointsSet && secondFlag == other.secondFlag && set0Plan == other.set0Plan &&
           set0Base == other.set0Base && set1Plan == other.set1Plan && set1Base == other.set1Base &&
           ownBlocks == other.ownBlocks && set1BaseValue == other.set1BaseValue &&
           set1PlanValue == other.set1PlanValue && workBaseValue == other.workBaseValue &&
           workPlanValue == other.workPlanValue && workPlan == other.workPlan && workBase == other.workBase &&
           SameAngles(baseAngles, other.baseAngles) && SameAngles(planAngles, other.planAngles) &&
           baseEdges == other.baseEdges && planEdges == other.planEdges && baseIndex == other.baseIndex &&
           sectionLines == other.sectionLines;
}

// One lambda serves loading and saving, so the two directions cannot drift apart. Its order
// differs from SaveData, for instance plan sets before base sets, so the two formats are not
// interchangeable.
bool CSphereRatioParam::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSphereRatioParam& p) {
        ar.SerializeClassName("CSphereRatioParam");
        ar.Serialize(p.refPointsSet);
        ar.Serialize(p.baseIndex);
        ar.Serialize(p.secondFlag);
        ar.Serialize(p.set1BaseValue);
        ar.Serialize(p.set1PlanValue);
        ar.Serialize(p.workBaseValue);
        ar.Serialize(p.workPlanValue);
        SerializeValues(ar, p.values);
        return p.refPoint1.Serialize(ar) && p.refPoint2.Serialize(ar) && p.set0Plan.Serialize(ar) &&
               p.set0Base.Serialize(ar) && p.set1Plan.Serialize(ar) && p.set1Base.Serialize(ar) &&
               p.ownBlocks.Serialize2(ar) && p.workPlan.Serialize(ar) && p.workBase.Serialize(ar) &&
               p.baseAngles.Serialize(ar) && p.planAngles.Serialize(ar) && p.baseEdges.Serialize(ar) &&
               p.planEdges.Serialize(ar) && p.sectionLines.Serialize(ar);
    });
}

// Reads tags 1006 up to TAG. Each later tag adds fields at the end, so the tests climb in step
// with the file: a 1009 record ends after refPointsSet, and secondFlag, baseIndex and sectionLines
// are then not read. The fields must be read in the order SaveData writes them.
bool CSphereRatioParam::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereRatioParam& p) {
        int tag = 0;
        if (!KivLoadTag(file, remaining, 1006, TAG, &tag) || !LoadValues(file, remaining, p.values) ||
            !LoadDoubles(file, remaining, {&p.set1BaseValue, &p.set1PlanValue, &p.workBaseValue, &p.workPlanValue}) ||
            !LoadBlockSets(file, remaining, {&p.set0Base, &p.set0Plan, &p.set1Base, &p.set1Plan})) {
            return false;
        }
        // Only tag 1006 still holds the two outline lists here; from 1007 on the blocks are stored
        // directly.
        if (tag >= 1007 ? !p.ownBlocks.LoadData(file, remaining) : !LoadLegacyBlocks(file, remaining, p.ownBlocks))
            return false;
        if (!LoadBlockSets(file, remaining, {&p.workBase, &p.workPlan}) || !LoadAngles(file, remaining, p))
            return false;
        if (tag >= 1008 && (!p.baseEdges.LoadData(file, remaining) || !p.planEdges.LoadData(file, remaining)))
            return false;
        if (tag >= 1009 && (!p.refPoint1.LoadData(file, remaining) || !p.refPoint2.LoadData(file, remaining) ||
                            !file.LoadValue(p.refPointsSet, remaining))) {
            return false;
        }
        if (tag >= 1010 && !file.LoadValue(p.secondFlag, remaining))
            return false;
        if (tag >= 1011 && !file.LoadValue(p.baseIndex, remaining))
            return false;
        return tag < 1012 || p.sectionLines.LoadData(file, remaining);
    });
}

// Reads tags 1000 to 1005, whose layout has extra values and block sets that the record no longer
// keeps. They are read and dropped so that the fields after them are found at the right place.
// Both this and LoadData reject the other's tags.
bool CSphereRatioParam::LoadOldData(CKivFileIO& file, int* remaining, CSyasenCheckCalcKind& /*ignored*/)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereRatioParam& p) {
        int tag = 0;
        if (!KivLoadTag(file, remaining, 1000, 1005, &tag) || !LoadValues(file, remaining, p.values) ||
            !LoadDoubles(file, remaining, {&p.set1BaseValue, &p.set1PlanValue})) {
            return false;
        }
        // Tags 1004 and 1005 carry four dropped doubles and four dropped block sets, earlier tags
        // two of each. A 1003 record thus skips two doubles here and two sets further down.
        const bool wide = tag >= 1004;
        for (int k = 0; k < (wide ? 4 : 2); ++k)
            if (!Skip<double>(file, remaining))
                return false;
        if (!LoadDoubles(file, remaining, {&p.workBaseValue, &p.workPlanValue}) ||
            !LoadBlockSets(file, remaining, {&p.set0Base, &p.set0Plan, &p.set1Base, &p.set1Plan})) {
            return false;
        }
        for (int k = 0; k < (wide ? 4 : 2); ++k)
            if (!Skip<CSphereRatioBlock>(file, remaining))
                return false;
        if (!LoadLegacyBlocks(file, remaining, p.ownBlocks) || !LoadBlockSets(file, remaining, {&p.workBase, &p.workPlan}))
            return false;
        // Tags 1000 and 1001 end here, without angle data.
        if (tag <= 1001)
            return true;
        // Tag 1005 already stores both angle lists in the form LoadData reads.
        if (tag == 1005)
            return LoadAngles(file, remaining, p);
        // Tag 1002 stores no count and has three records; 1003 and 1004 store theirs. The count is
        // checked against the bytes left before memory is allocated for it: with room for only two
        // records, n = 3 fails. This check dereferences remaining, so it must not be null.
        int n = 3;
        if (tag >= 1003 && !file.LoadValue(n, remaining))
            return false;
        // Both lists get n default records; the base side's are read from the file.
        if (n < 0 || n > *remaining / CSphereAngleParam::MIN_FILE_BYTES)
            return false;
        p.baseAngles.assign(static_cast<std::size_t>(n), CSphereAngleParam());
        p.planAngles.assign(static_cast<std::size_t>(n), CSphereAngleParam());
        for (CSphereAngleParam& a : p.baseAngles)
            if (!a.LoadData(file, remaining))
                return false;
        return true;
    });
}

// Writes the newest layout in full, whatever tag the record was loaded from. A field added at the
// end needs a higher TAG and a matching test in LoadData, or existing files would no longer load.
bool CSphereRatioParam::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && SaveValues(file, values) && file.SaveValue(set1BaseValue) &&
           file.SaveValue(set1PlanValue) && file.SaveValue(workBaseValue) && file.SaveValue(workPlanValue) &&
           set0Base.SaveData(file) && set0Plan.SaveData(file) && set1Base.SaveData(file) && set1Plan.SaveData(file) &&
           ownBlocks.SaveData(file) && workBase.SaveData(file) && workPlan.SaveData(file) &&
           baseAngles.SaveData(file) && planAngles.SaveData(file) && baseEdges.SaveData(file) &&
           planEdges.SaveData(file) && refPoint1.SaveData(file) && refPoint2.SaveData(file) &&
           file.SaveValue(refPointsSet) && file.SaveValue(secondFlag) && file.SaveValue(baseIndex) &&
           sectionLines.SaveData(file);
}

// Reads a list of point lists into a local first; the caller's lists are replaced only when the
// whole read succeeds.
bool CSphereRatioParam::LoadBlockData(CKivFileIO& file, int* remaining, std::vector<std::vector<CKivCoord3DEx>>& lists)
{
    std::vector<std::vector<CKivCoord3DEx>> read;
    const bool ok = file.LoadList(read, remaining, 4, [&file](std::vector<CKivCoord3DEx>& list, int* left) {
        return file.LoadList(list, left, kCoord3DExBytes, [&file](CKivCoord3DEx& p, int* l) { return p.LoadData(file, l); });
    });
    if (ok)
        lists = std::move(read);
    return ok;
}

// Turns each outline into one block and appends it to blocks, keeping what is already there. The
// two flags go to every block made by the call.
void CSphereRatioParam::AddBlockSub(const std::vector<std::vector<CKivCoord3DEx>>& lists, bool setback, bool shadow,
                                    CKivBlockCubeArray& blocks)
{
    for (const std::vector<CKivCoord3DEx>& list : lists) {
        // An empty outline would give a block without vertices, so it is passed over and the
        // result can have fewer blocks than lists.
        if (list.empty())
            continue;
        CKivBlockCube block;
        for (const CKivCoord3DEx& p : list) {
            CKivBlockCoord v;
            v.point.x = p.x;
            v.point.y = p.y;
            // Each outline point carries two heights: z becomes the vertex's ZH and z2 its ZL.
            v.SetZH(p.z, nullptr);
            v.SetZL(p.z2, nullptr);
            block.Append(v);
        }
        // The type and the plane equations are set up only after the last vertex has been
        // appended, when the outline is complete.
        block.SetType();
        block.SetPpNo(nullptr, 0, -1);
        block.SetMark(false);
        block.SetSyasen(setback);
        block.SetHikage(shadow);
        block.GetPlaneEquation(false);
        block.GetPlaneEquation(true);
        blocks.AddBlock(std::move(block));
    }
}

// Rounds up to five decimals, while GetPlanValue rounds down: 0.1234567 gives 0.12346 here and
// 0.12345 there. Negative values pass through unchanged, which preserves the -1.0 that the delete
// methods store.
double CSphereRatioParam::GetBaseValue(double v)
{
    return v >= 0.0 ? std::ceil(v * 100000.0) / 100000.0 : v;
}

double CSphereRatioParam::GetPlanValue(double v)
{
    return v >= 0.0 ? std::floor(v * 100000.0) / 100000.0 : v;
}

// Hands out pointers into this record, so writing through them changes it, and they are valid only
// as long as the record is. Either output may be null if not wanted. For a set other than 0 or 1
// the outputs are left untouched.
bool CSphereRatioParam::GetCurrentSphereRatio(int set, double** base, double** plan)
{
    double* b = nullptr;
    double* p = nullptr;
    if (set == 0) {
        b = &values.baseValue;
        p = &values.planValue;
    } else if (set == 1) {
        b = &set1BaseValue;
        p = &set1PlanValue;
    } else {
        return false;
    }
    if (base != nullptr)
        *base = b;
    if (plan != nullptr)
        *plan = p;
    return true;
}

// Resets the ratio of the chosen set to -1.0 and empties its base blocks; another set number
// changes nothing.
void CSphereRatioParam::DeleteSphereRatioBaseBlock1(int set)
{
    if (set != 0 && set != 1)
        return;
    (set == 0 ? values.baseValue : set1BaseValue) = -1.0;
    // The index and the angle list exist once per record, not per set, so deleting either set's
    // base side resets them.
    baseIndex = -1;
    baseAngles.clear();
    (set == 0 ? set0Base : set1Base).Clear();
}

// The plan-side counterpart; it leaves baseIndex and the base angles alone.
void CSphereRatioParam::DeleteSphereRatioPlanBlock1(int set)
{
    if (set != 0 && set != 1)
        return;
    (set == 0 ? values.planValue : set1PlanValue) = -1.0;
    planAngles.clear();
    (set == 0 ? set0Plan : set1Plan).Clear();
}

void CSphereRatioParam::DeleteSphereWorkRatioBaseBlock1()
{
    workBaseValue = -1.0;
    workBase.Clear();
}

void CSphereRatioParam::DeleteSphereWorkRatioPlanBlock1()
{
    workPlanValue = -1.0;
    workPlan.Clear();
}

bool CSphereRatioParamArray::operator==(const CSphereRatioParamArray& other) const
{
    return KivSameElements(*this, other, [](const CSphereRatioParam& a, const CSphereRatioParam& b) { return a == b; });
}

bool CSphereRatioParamArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSphereRatioParamArray", *this);
}

// Returns the array's own element, not a copy, or null when the index is out of range. The
// negative test comes first because the cast would turn -1 into a huge unsigned number.
CSphereRatioParam* CSphereRatioParamArray::GetSphereRatioParam(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= size())
        return nullptr;
    return &(*this)[static_cast<std::size_t>(index)];
}

// Looks only at the check point, not at ratios or blocks. Each axis is tested separately, so x
// values of 10.0 and 10.000005 match, while 10.0 and 10.00002 do not. An empty array gives false.
bool CSphereRatioParamArray::IsExisted(const CSphereRatioParam& p) const
{
    for (const CSphereRatioParam& q : *this) {
        if (std::fabs(q.values.x - p.values.x) <= 1e-5 && std::fabs(q.values.y - p.values.y) <= 1e-5 &&
            std::fabs(q.values.z - p.values.z) <= 1e-5)
            return true;
    }
    return false;
}
