/*
 * Compares the check values of one site edge and moves them to and from an archive whose layout
 * depends on its version. Both comparisons share one helper; equality adds the three corner
 * points. Storing and loading run through the same lambda, so the order of its calls is the
 * record's layout in both directions. One value in the record belongs to the caller's condition,
 * not to the table.
 */
#include "CKivHsiteSphereTable.h"

#include "CKivArchiveCore.h"
#include "CLineCondExCondition.h"
#include "KivRecordIO.h"

namespace {
constexpr int kFirstVersion = 20;
constexpr int kLastOptionValueVersion = 29;
constexpr int kStoredIntVersion = 25;

// The stored shorts, doubles and int take no part, so tables that differ only there count as the
// same.
bool SameExceptCorners(const CKivHsiteSphereTable& a, const CKivHsiteSphereTable& b)
{
    return a.effectiveSetback1 == b.effectiveSetback1 && a.effectiveSetback2 == b.effectiveSetback2 &&
           a.enteredSetback1 == b.enteredSetback1 && a.enteredSetback2 == b.enteredSetback2 &&
           a.beginPoint == b.beginPoint && a.dirCos == b.dirCos && a.dirSin == b.dirSin &&
           a.edgeLength == b.edgeLength && a.calcFlag == b.calcFlag;
}
} // namespace

bool CKivHsiteSphereTable::operator==(const CKivHsiteSphereTable& other) const
{
    return SameExceptCorners(*this, other) && cornerPoint1 == other.cornerPoint1 &&
           cornerPoint2 == other.cornerPoint2 && cornerPoint3 == other.cornerPoint3;
}

bool CKivHsiteSphereTable::CheckSyasenCheckCondition(const CKivHsiteSphereTable& other) const
{
    return SameExceptCorners(*this, other);
}

bool CKivHsiteSphereTable::Serialize(CKivArchiveCore& ar, CLineCondExCondition& condition)
{
    if (ar.GetVersion() < kFirstVersion) {
        return ar.GetError() == 0;
    }
    // A local copy: storing writes the condition's value, and loading from version 30 on leaves it
    // as it was.
    int optionValue = condition.optionValue;
    const bool done = KivSerializeRecord(ar, *this, [&ar, &optionValue](CKivHsiteSphereTable& t) {
        ar.SerializeClassName("CKivHsiteSphereTable");
        ar.Serialize(t.effectiveSetback1);
        ar.Serialize(t.effectiveSetback2);
        ar.Serialize(t.enteredSetback1);
        ar.Serialize(t.enteredSetback2);
        ar.Serialize(t.dirCos);
        ar.Serialize(t.dirSin);
        ar.Serialize(t.edgeLength);
        if (ar.GetVersion() <= kLastOptionValueVersion) {
            ar.Serialize(optionValue);
        }
        ar.Serialize(t.storedShort1);
        ar.Serialize(t.storedShort2);
        for (int k = 0; k < 8; ++k) {
            ar.Serialize(t.storedDouble[static_cast<std::size_t>(k)]);
        }
        if (!t.beginPoint.Serialize(ar) || !t.cornerPoint1.Serialize(ar) || !t.cornerPoint2.Serialize(ar) ||
            !t.cornerPoint3.Serialize(ar) || !t.calcFlag.Serialize(ar, nullptr)) {
            return false;
        }
        if (ar.GetVersion() >= kStoredIntVersion) {
            ar.Serialize(t.storedInt);
            ar.Serialize(t.storedDouble[8]);
        }
        return true;
    });
    // Handed over only after a full read, so a failed load leaves the condition unchanged.
    if (done && ar.IsLoading()) {
        condition.optionValue = optionValue;
    }
    return done;
}
