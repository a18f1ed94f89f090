/*
 * Compares setback-line condition records field by field and moves one through an archive in
 * either direction. The same lambda reads and writes, so the order of its calls is the stored
 * format and must stay as it is. The archive version alone decides which fields take part.
 */
#include "CLineCondExCondition.h"

#include "CKivArchiveCore.h"
#include "KivRecordIO.h"

namespace {
constexpr int kFirstVersion = 12;
constexpr int kCornerModeVersion = 20;
constexpr int kOptionValueVersion = 36;
} // namespace

bool CLineCondExCondition::operator==(const CLineCondExCondition& other) const
{
    return optionNo == other.optionNo && calcKind == other.calcKind && optionFlag1 == other.optionFlag1 &&
           optionFlag2 == other.optionFlag2 && setbackMode == other.setbackMode &&
           setbackSource == other.setbackSource && setbackDistance1 == other.setbackDistance1 &&
           setbackDistance2 == other.setbackDistance2 && optionValue == other.optionValue &&
           optionFlag3 == other.optionFlag3 && cornerMode == other.cornerMode;
}

bool CLineCondExCondition::Serialize(CKivArchiveCore& ar)
{
    // An archive this old holds no such record: nothing is moved, the fields stay as they are, and
    // the result only reports an earlier archive error.
    if (ar.GetVersion() < kFirstVersion) {
        return ar.GetError() == 0;
    }
    return KivSerializeRecord(ar, *this, [&ar](CLineCondExCondition& c) {
        ar.SerializeClassName("CLineCondExCondition");
        if (!c.calcKind.Serialize(ar)) {
            return false;
        }
        ar.Serialize(c.optionNo);
        ar.Serialize(c.optionFlag1);
        ar.Serialize(c.optionFlag2);
        ar.Serialize(c.setbackMode);
        ar.Serialize(c.setbackSource);
        ar.Serialize(c.setbackDistance1);
        ar.Serialize(c.setbackDistance2);
        ar.Serialize(c.optionFlag3);
        // The later fields stand at the end, each behind its own version test, so a version 20
        // record has the corner mode but no option value.
        if (ar.GetVersion() >= kCornerModeVersion) {
            ar.Serialize(c.cornerMode);
        }
        if (ar.GetVersion() >= kOptionValueVersion) {
            ar.Serialize(c.optionValue);
        }
        return true;
    });
}
