#include "CArea1ObjectFactory.h"

#include <array>
#include <memory>

#include "CAreaCircle.h"
#include "CAreaRectSlant.h"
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

// The record-only figure standing for a kind whose class is not there.
template <CArea1Object::TYPE Kind>
CArea1ObjectPtr MakeRecordOnly(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark,
                               CItemType2Table::ITEMTYPE style, int itemNo)
{
    return std::make_shared<CArea1ObjectCore>(param, Kind, code, mark, style, itemNo);
}

// The class of each kind, indexed by the kind. A figure class takes its kinds' rows with Make<ItsClass>.
const std::array<Maker, 10> kMakers = {
    nullptr,                                             // 0: no figure
    Make<CAreaTriangle>,                                 // 1
    Make<CAreaRectSlant>,                                // 2: the slanted rectangle's class
    Make<CAreaRectSlant>,                                // 3
    MakeRecordOnly<CArea1Object::TYPE_ARC3POINT>,        // 4
    MakeRecordOnly<CArea1Object::TYPE_ARCCENTER>,        // 5
    MakeRecordOnly<CArea1Object::TYPE_TRAPEZOID>,        // 6
    MakeRecordOnly<CArea1Object::TYPE_ARC>,              // 7
    Make<CAreaCircle>,                                   // 8
    MakeRecordOnly<CArea1Object::TYPE_ELLIPSE>,          // 9
};

} // namespace

CArea1ObjectPtr CreateArea1Object(CSumetraParam* param, CArea1Object::TYPE kind, int code,
                                  CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo)
{
    const auto index = static_cast<std::size_t>(kind);
    if (kind < 0 || index >= kMakers.size() || kMakers[index] == nullptr) {
        return nullptr;
    }
    return kMakers[index](param, code, mark, style, itemNo);
}
