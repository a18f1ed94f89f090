/*
 * Compares three flag bytes and moves them to and from an archive or a file record. The archive
 * route can also carry three bytes owned by the edge; these pass through a local copy that reaches
 * the edge only after a completed load.
 */
#include "CSyasenCheckCalcFlag.h"

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "CKivSiteTable.h"
#include "KivRecordIO.h"

namespace {
// The last archive version whose flag record carries bytes of the edge's condition.
constexpr int kLastConditionBytesVersion = 19;
} // namespace

bool CSyasenCheckCalcFlag::operator==(const CSyasenCheckCalcFlag& other) const
{
    return flag1 == other.flag1 && flag2 == other.flag2 && flag3 == other.flag3;
}

bool CSyasenCheckCalcFlag::Serialize(CKivArchiveCore& ar, CKivSiteTable* edge)
{
    CLineCondExCondition spare;
    CLineCondExCondition& condition = edge != nullptr ? edge->condition : spare;
    // Starting from the current condition gives a save the right bytes to write. On a load it
    // keeps the members the record does not carry, because the whole struct is assigned back
    // below.
    CLineCondExCondition read = condition;
    const bool done = KivSerializeRecord(ar, *this, [&ar, &read](CSyasenCheckCalcFlag& f) {
        ar.SerializeClassName("CSyasenCheckCalcFlag");
        ar.Serialize(f.flag1);
        ar.Serialize(f.flag2);
        ar.Serialize(f.flag3);
        if (ar.GetVersion() <= kLastConditionBytesVersion) {
            ar.Serialize(read.setbackMode);
            ar.Serialize(read.setbackSource);
            ar.Serialize(read.cornerMode);
        }
        return true;
    });
    // A failed load leaves the edge's condition untouched, and a save never assigns to it.
    if (done && ar.IsLoading()) {
        condition = read;
    }
    return done;
}

bool CSyasenCheckCalcFlag::LoadData(CKivFileIO& file, int* remaining, int /*version*/)
{
    return KivLoadRecord(*this, [&file, remaining](CSyasenCheckCalcFlag& f) {
        return file.LoadValue(f.flag1, remaining) && file.LoadValue(f.flag2, remaining) &&
               file.LoadValue(f.flag3, remaining);
    });
}

bool CSyasenCheckCalcFlag::SaveData(CKivFileIO& file, int /*version*/) const
{
    return file.SaveValue(flag1) && file.SaveValue(flag2) && file.SaveValue(flag3);
}
