/*
 * Compares, renumbers, converts and stores numbered slopes. The work is layered: the list hands
 * each operation to its items, and an item hands it to its three top and three bottom points.
 * Slopes are addressed by number, except in ChangeSlope, which takes a position, so SearchSlopeNo
 * links the two. Nothing here keeps the numbers unique, and an index found earlier may no longer
 * fit after a deletion.
 */
#include "CKivBlockSlopeParam.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "CKivArchiveCore.h"
#include "KivCommon.h"
#include "KivRecordHelpers.h"

namespace {
// The stored form of a slope at archive version 1: number, flags and six points of floor, offset, z, x, y.
constexpr int kSlopeBytes = 4 + 6 * (2 + 8 + 24);

// The caller's test decides between exact and near equality. All six points count whatever the
// flags say, so two slopes that differ in an unused bottom point are unequal.
template <class Equal>
bool SamePoints(const CKivBlockSlopeItem& a, const CKivBlockSlopeItem& b, Equal equal)
{
    for (int i = 0; i < 3; ++i) {
        if (!equal(a.top[i], b.top[i]) || !equal(a.bottom[i], b.bottom[i])) {
            return false;
        }
    }
    return true;
}
} // namespace

// Because of the tolerance this is not transitive: offsets 0, 0.000008 and 0.000016 match in
// neighbouring pairs, but the first and last do not.
bool CCoordBldSurf::operator==(const CCoordBldSurf& other) const
{
    return CKivCoord3D::operator==(other) && floor == other.floor && std::fabs(offset - other.offset) <= 1e-5;
}

bool CCoordBldSurf::IsNearlyEqual(const CCoordBldSurf& other) const
{
    return CKivCoord3D::IsNearlyEqual(other) && floor == other.floor && fcmpNearly(offset - other.offset) == 0;
}

BldSlopePoint CCoordBldSurf::GetOldParam() const
{
    BldSlopePoint point;
    point.floor = floor;
    // Narrowing to float loses digits: 1234567.891 becomes 1234567.875.
    point.x = static_cast<float>(x);
    point.y = static_cast<float>(y);
    point.z = static_cast<float>(z);
    point.offset = static_cast<float>(offset);
    return point;
}

bool CCoordBldSurf::Serialize(CKivArchiveCore& ar)
{
    // The lambda must fill the record it is handed rather than this object, so that a failed read
    // can leave the point untouched.
    return KivSerializeRecord(ar, *this, [&ar](CCoordBldSurf& point) {
        ar.SerializeClassName("CCoordBldSurf");
        ar.Serialize(point.floor);
        ar.Serialize(point.offset);
        // The qualified name selects the base form; a plain call would come back to this method
        // without end.
        return point.CKivCoord3D::Serialize(ar);
    });
}

bool CKivBlockSlopeItem::operator==(const CKivBlockSlopeItem& other) const
{
    return number == other.number && flags == other.flags &&
           SamePoints(*this, other, [](const CCoordBldSurf& p, const CCoordBldSurf& q) { return p == q; });
}

bool CKivBlockSlopeItem::IsNearlyEqual(const CKivBlockSlopeItem& other) const
{
    return number == other.number && flags == other.flags &&
           SamePoints(*this, other,
                      [](const CCoordBldSurf& p, const CCoordBldSurf& q) { return p.IsNearlyEqual(q); });
}

BldSlope CKivBlockSlopeItem::GetOldParam() const
{
    BldSlope record;
    // Numbers above 32767 turn negative in the old record: 40000 becomes -25536.
    record.number = static_cast<std::int16_t>(number);
    record.flags = static_cast<std::int16_t>(flags);
    for (int i = 0; i < 3; ++i) {
        record.top[i] = top[i].GetOldParam();
        record.bottom[i] = bottom[i].GetOldParam();
    }
    return record;
}

bool CKivBlockSlopeItem::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&](CKivBlockSlopeItem& item) {
        ar.SerializeClassName("CKivBlockSlopeItem");
        ar.Serialize(item.number);
        ar.Serialize(item.flags);
        // The order of the two loops is part of the stored form, and the first point that fails
        // ends the item.
        for (CCoordBldSurf& point : item.top) {
            if (!point.Serialize(ar)) {
                return false;
            }
        }
        for (CCoordBldSurf& point : item.bottom) {
            if (!point.Serialize(ar)) {
                return false;
            }
        }
        return true;
    });
}

// A number already in use is accepted. SearchSlopeNo then finds the earlier slope, while
// DeleteSlope removes both.
void CKivBlockSlopeParam::AddSlope(CKivBlockSlopeItem& item, int number, int flags)
{
    item.number = static_cast<std::uint16_t>(number);
    item.flags = static_cast<std::uint16_t>(flags);
    push_back(item);
}

void CKivBlockSlopeParam::ChangeSlope(const CKivBlockSlopeItem& item, int number, int index)
{
    // Too large an index throws the same exception from at() below.
    if (index < 0) {
        throw std::out_of_range("CKivBlockSlopeParam::ChangeSlope");
    }
    CKivBlockSlopeItem& slot = at(static_cast<std::size_t>(index));
    slot = item;
    // Must follow the copy, which brings the item's own number along; the flags stay those of the
    // item.
    slot.number = static_cast<std::uint16_t>(number);
}

void CKivBlockSlopeParam::DeleteSlope(int number)
{
    std::erase_if(*this, [number](const CKivBlockSlopeItem& item) { return item.number == number; });
}

// Changing 1 to 2 in a list that already holds a 2 leaves two slopes numbered 2.
void CKivBlockSlopeParam::ChangeSlopeNo(int oldNumber, int newNumber)
{
    for (CKivBlockSlopeItem& item : *this) {
        if (item.number == oldNumber) {
            item.number = static_cast<std::uint16_t>(newNumber);
        }
    }
}

int CKivBlockSlopeParam::SearchSlopeNo(int number) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i].number == number) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Closes or opens a gap in the numbering without moving any slope. Once 2 is deleted from 1, 2, 3,
// 4, direction 0 with number 2 gives 1, 2, 3. With direction 1, the numbers 1, 2, 3 become 1, 3, 4
// and 2 is free.
void CKivBlockSlopeParam::MoveSlopeNo(int number, int direction)
{
    for (CKivBlockSlopeItem& item : *this) {
        if (direction < 1) {
            if (item.number > number) {
                --item.number;
            }
        } else if (item.number >= number) {
            ++item.number;
        }
    }
}

bool CKivBlockSlopeParam::operator==(const CKivBlockSlopeParam& other) const
{
    return KivPairwiseEqual(*this, other, [](const auto& a, const auto& b) { return a == b; });
}

bool CKivBlockSlopeParam::IsNearlyEqual(const CKivBlockSlopeParam& other) const
{
    return KivPairwiseEqual(*this, other, [](const auto& a, const auto& b) { return a.IsNearlyEqual(b); });
}

std::vector<BldSlope> CKivBlockSlopeParam::GetOldParam() const
{
    std::vector<BldSlope> records;
    records.reserve(size());
    for (const CKivBlockSlopeItem& item : *this) {
        records.push_back(item.GetOldParam());
    }
    return records;
}

bool CKivBlockSlopeParam::Serialize(CKivArchiveCore& ar, int /*unused*/, void* slopes, void* /*unused2*/)
{
    if (slopes == nullptr) {
        return false;
    }
    // The cast is unchecked, so the pointer must really lead to a CKivBlockSlopeParam.
    auto& list = *static_cast<CKivBlockSlopeParam*>(slopes);
    // The size handed over is 4 + 6 * 34 = 208 bytes for one slope.
    return ar.SerializeList(list, kSlopeBytes, [&](CKivBlockSlopeItem& item) { return item.Serialize(ar); });
}
