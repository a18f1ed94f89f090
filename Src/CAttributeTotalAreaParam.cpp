#include "CAttributeTotalAreaParam.h"

#include "CStoredFields.h"

namespace {
// Versions that brought fields: module-data archive version, settings-file version.
constexpr int kArchiveDoubleSize = 1047, kFileDoubleSize = 24;
constexpr int kArchiveGaps = 1018, kFileGaps = 10;
} // namespace

template <class Io>
void CAttributeTotalAreaParam::Fields(Io& io)
{
    io(textPen)(secondPen)(linePen);
    if (io.Has(kArchiveDoubleSize, kFileDoubleSize)) {
        io(textSize);
    } else {
        // Older forms keep a whole size as a short.
        short size = textSize >= -32768.0 && textSize <= 32767.0 ? static_cast<short>(textSize) : 0;
        io(size);
        if (io.IsLoading()) {
            textSize = static_cast<double>(size);
        }
    }
    io.Text(font)(colWidth)(rowHeight);
    if (io.Has(kArchiveGaps, kFileGaps)) {
        io(tableGap)(gapRows);
    }
}
STORED_FIELDS_ENTRY_POINTS(CAttributeTotalAreaParam)
