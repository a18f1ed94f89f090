/*
 * One field list, written against a generic io, fixes the stored order of the schedule settings;
 * later fields sit behind gates that pair an archive version with a settings-file version.
 */
#include "CAreaListAttr.h"

#include "CStoredFields.h"

namespace {
// Versions that brought fields: module-data archive version, settings-file version.
constexpr int kArchiveIndent = 1018, kFileIndent = 10;
constexpr int kArchiveRows = 1023, kFileRows = 13;
} // namespace

template <class Io>
void CAreaListAttr::Fields(Io& io)
{
    io(colW1)(colW2)(colW3)(rowH)(matrixPen)(textPen)(textPenMinus)(titleShow)(headShow)(totalShow)(textSize);
    io.Text(textFont);
    if (io.Has(kArchiveIndent, kFileIndent)) {
        io(indent)(gapRows);
    }
    if (io.Has(kArchiveRows, kFileRows)) {
        io(rowsPerObject)(markShow);
    }
}
STORED_FIELDS_ENTRY_POINTS(CAreaListAttr)
