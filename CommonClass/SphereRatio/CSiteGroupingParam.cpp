/*
 * Compares site groupings and passes them through the archive, leaving the handling of whole
 * records and lists to the shared record helpers. The order of the calls inside the record's
 * lambda is the stored layout, so moving one changes the format of the data.
 */
#include "CSiteGroupingParam.h"

#include "CKivArchiveCore.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"

bool CSiteGroupingParam::operator==(const CSiteGroupingParam& other) const
{
    return groupNo == other.groupNo && groupValue == other.groupValue && blocks == other.blocks;
}

bool CSiteGroupingParam::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSiteGroupingParam& g) {
        ar.SerializeClassName("CSiteGroupingParam");
        ar.Serialize(g.groupNo);
        ar.Serialize(g.groupValue);
        return g.blocks.Serialize2(ar);
    });
}

bool CSiteGroupingParamArray::operator==(const CSiteGroupingParamArray& other) const
{
    return KivPairwiseEqual(*this, other, [](const CSiteGroupingParam& a, const CSiteGroupingParam& b) { return a == b; });
}

bool CSiteGroupingParamArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSiteGroupingParamArray", *this);
}
