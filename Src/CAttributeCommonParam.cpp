#include "CAttributeCommonParam.h"

#include <algorithm>

#include "CStoredFields.h"

namespace {
// The one version of each form in which a record ends with one more bool, dropped.
constexpr int kArchiveExtraBool = 1013, kFileExtraBool = 8;
// The fewest bytes a stored record takes (an empty font name).
constexpr int kMinRecordBytes = 4 + 4 + 2 + 3 + 8 + 1 + 8 + 2 + 2 + 2 + 2;
} // namespace

template <class Io>
void CAttributeCommonParam::Fields(Io& io)
{
    io(mark)(style)(symbolPen).Text(symbolFont)(symbolSize)(sizeShow)(dimSize)(fill)(contPen)(fillPen)(fillBackPen);
    if (io.IsVersion(kArchiveExtraBool, kFileExtraBool)) {
        io.DroppedBool();
    }
}
STORED_FIELDS_ENTRY_POINTS(CAttributeCommonParam)

CAttributeCommonParam* CAttributeCommonParamArray::Search(CItemType1Table::ITEMTYPE mark,
                                                          CItemType2Table::ITEMTYPE style)
{
    const auto found = std::find_if(begin(), end(), [&](const CAttributeCommonParam& record) {
        return record.mark == mark && record.style == style;
    });
    if (found != end()) {
        return &*found;
    }
    CAttributeCommonParam added;
    added.mark = mark;
    added.style = style;
    push_back(added);
    return &back();
}

template <class Io>
void CAttributeCommonParamArray::Fields(Io& io)
{
    io.List(*this, kMinRecordBytes, [&](CAttributeCommonParam& record) { record.Fields(io); });
}
STORED_FIELDS_ENTRY_POINTS(CAttributeCommonParamArray)
