/*
 * Turns a kind code into a new figure through a table of maker functions indexed by that code. One
 * template supplies the makers, so classes with the same constructor arguments share one function
 * signature, and creating a figure comes down to a range check and one call through the table.
 */
#include "CArea1ObjectFactory.h"

#include <array>
#include <memory>

#include "CAreaArc.h"
#include "CAreaArc3Point.h"
#include "CAreaArcCenter.h"
#include "CAreaCircle.h"
#include "CAreaEllipse.h"
#include "CAreaRectSlant.h"
#include "CAreaTrapezoid.h"
#include "CAreaTriangle.h"

namespace {

using Maker = CArea1ObjectPtr (*)(CSumetraParam*, int, CItemType1Table::ITEMTYPE, CItemType2Table::ITEMTYPE, int);

// A figure of the class, whose constructor takes the project data, code, mark, numbering style and number.
template <class Figure>
CArea1ObjectPtr Make(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                     int itemNo)
{
    return std::make_shared<Figure>(param, code, mark, style, itemNo);
}

// The class of each kind, indexed by the kind.
const std::array<Maker, 10> kMakers = {
    nullptr,                                             // 0: no figure
    Make<CAreaTriangle>,                                 // 1
    Make<CAreaRectSlant>,                                // 2: the slanted rectangle's class
    Make<CAreaRectSlant>,                                // 3
    Make<CAreaArc3Point>,                                // 4
    Make<CAreaArcCenter>,                                // 5
    Make<CAreaTrapezoid>,                                // 6
    Make<CAreaArc>,                                      // 7
    Make<CAreaCircle>,                                   // 8
    Make<CAreaEllipse>,                                  // 9
};

} // namespace

CArea1ObjectPtr CreateArea1Object(CSumetraParam* param, CArea1Object::TYPE kind, int code,
                                  CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo)
{
    const auto index = static_cast<std::size_t>(kind);
    // A negative kind is turned away first. Kind 0 lies inside the table and is caught by its null
    // row, while kind 10 is already past the end. A row's position is its kind, so inserting a row
    // in the middle would shift the class of each later kind.
    if (kind < 0 || index >= kMakers.size() || kMakers[index] == nullptr) {
        return nullptr;
    }
    return kMakers[index](param, code, mark, style, itemNo);
}
