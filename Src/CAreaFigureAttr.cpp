/*
 * Lists the stored fields of each figure kind's display attributes, one Fields template per
 * record. The sequence of calls is the storage format: reordering fields would misread existing
 * data. A new field goes last behind a version check, and also into the record's Values(), or
 * equality would ignore it.
 */
#include "CAreaFigureAttr.h"

#include "CStoredFields.h"

namespace {
// Versions that brought fields: module-data archive version, settings-file version.
constexpr int kArchiveTriangleBase = 1014, kFileTriangleBase = 9;
constexpr int kArchiveRectSymbol = 1009, kFileRectSymbol = 6;
} // namespace

template <class Io>
void CAreaTriangleAttr::Fields(Io& io)
{
    io.Text(inForm)(inPen)(inLine).Text(perlineForm)(perlinePen)(perlineLine)(perlineSize);
    io(symbolX)(symbolY)(sizeBX)(sizeBY)(sizePX)(sizePY);
    // An archive of version 1013 ends before this field, so baseSwitch is not touched here.
    if (io.Has(kArchiveTriangleBase, kFileTriangleBase)) {
        io(baseSwitch);
    }
}
STORED_FIELDS_ENTRY_POINTS(CAreaTriangleAttr)

template <class Io>
void CAreaRectAttr::Fields(Io& io)
{
    io.Text(inForm)(inPen)(inLine)(sizeFT)(sizeFB)(sizeFL)(sizeFR);
    io(sizeTX)(sizeTY)(sizeBX)(sizeBY)(sizeLX)(sizeLY)(sizeRX)(sizeRY);
    // The symbol position comes last because it was added to the format later; the other records
    // have it before the text offsets.
    if (io.Has(kArchiveRectSymbol, kFileRectSymbol)) {
        io(symbolX)(symbolY);
    }
}
STORED_FIELDS_ENTRY_POINTS(CAreaRectAttr)

template <class Io>
void CAreaArcAttr::Fields(Io& io)
{
    io(fanDisp)(fanPen)(fanLine)(perlineDisp)(perlinePen)(perlineLine)(angleDisp)(anglePen)(angleLine);
    io(symbolX)(symbolY)(sizeBX)(sizeBY)(sizeRX)(sizeRY)(sizeAX)(sizeAY)(sizePX)(sizePY);
}
STORED_FIELDS_ENTRY_POINTS(CAreaArcAttr)

template <class Io>
void CAreaTrapezoidAttr::Fields(Io& io)
{
    // perlineType sits before perlineSize, so this sequence differs from the triangle's.
    io.Text(inForm)(inPen)(inLine).Text(perlineForm)(perlinePen)(perlineLine)(perlineType)(perlineSize);
    io(symbolX)(symbolY)(sizeTX)(sizeTY)(sizeBX)(sizeBY)(sizePX)(sizePY);
}
STORED_FIELDS_ENTRY_POINTS(CAreaTrapezoidAttr)

template <class Io>
void CAreaCircleAttr::Fields(Io& io)
{
    io(fanDisp)(fanPen)(fanLine)(symbolX)(symbolY)(sizeRX)(sizeRY);
}
STORED_FIELDS_ENTRY_POINTS(CAreaCircleAttr)

template <class Io>
void CAreaEllipseAttr::Fields(Io& io)
{
    io(fanDisp)(fanPen)(fanLine)(symbolX)(symbolY)(sizeRxX)(sizeRxY)(sizeRyX)(sizeRyY);
}
STORED_FIELDS_ENTRY_POINTS(CAreaEllipseAttr)
