// The figure lists and loaders make each stored kind as its class.
#include <gtest/gtest.h>

#include "CArea1ObjectFactory.h"
#include "CAreaArc.h"
#include "CAreaArc3Point.h"
#include "CAreaArcCenter.h"
#include "CAreaCircle.h"
#include "CAreaEllipse.h"
#include "CAreaRectSlant.h"
#include "CAreaTrapezoid.h"
#include "CAreaTriangle.h"
#include "CSumetraParam.h"

namespace {

// Makes a figure through CreateArea1Object from the stored kind and checks the class, the fields
// and the number of break marks. The stored and the resulting kind are separate arguments because
// they can differ: TYPE_RECT goes in and TYPE_RECTSLANT comes out. Code 4 and item number 2 differ
// from each other, so swapped arguments would show.
template <class Figure>
void ExpectClass(CSumetraParam& param, CArea1Object::TYPE stored, CArea1Object::TYPE kind, std::size_t marks)
{
    const CArea1ObjectPtr figure =
        CreateArea1Object(&param, stored, 4, CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, 2);
    // A null cast ends this helper before the lines below dereference the figure. The calling test
    // goes on to the next kind, and the streamed value tells which stored kind failed.
    ASSERT_NE(std::dynamic_pointer_cast<Figure>(figure), nullptr) << stored;
    EXPECT_EQ(figure->m_type, kind);
    EXPECT_EQ(figure->m_code, 4);
    EXPECT_EQ(figure->m_mark, CItemType1Table::MARK_SQUARE);
    EXPECT_EQ(figure->m_itemNo, 2);
    EXPECT_EQ(figure->m_crMarks.size(), marks);
}

TEST(CArea1ObjectFactoryTest, EachKindIsMadeAsItsClass)
{
    CSumetraParam param;
    ExpectClass<CAreaTriangle>(param, CArea1Object::TYPE_TRIANGLE, CArea1Object::TYPE_TRIANGLE, 2);
    // The rectangle of older records is read as the slanted rectangle, which writes its own kind.
    ExpectClass<CAreaRectSlant>(param, CArea1Object::TYPE_RECT, CArea1Object::TYPE_RECTSLANT, 1);
    ExpectClass<CAreaRectSlant>(param, CArea1Object::TYPE_RECTSLANT, CArea1Object::TYPE_RECTSLANT, 1);
    ExpectClass<CAreaArc3Point>(param, CArea1Object::TYPE_ARC3POINT, CArea1Object::TYPE_ARC3POINT, 7);
    ExpectClass<CAreaArcCenter>(param, CArea1Object::TYPE_ARCCENTER, CArea1Object::TYPE_ARCCENTER, 7);
    ExpectClass<CAreaTrapezoid>(param, CArea1Object::TYPE_TRAPEZOID, CArea1Object::TYPE_TRAPEZOID, 3);
    ExpectClass<CAreaArc>(param, CArea1Object::TYPE_ARC, CArea1Object::TYPE_ARC, 4);
    ExpectClass<CAreaCircle>(param, CArea1Object::TYPE_CIRCLE, CArea1Object::TYPE_CIRCLE, 7);
    ExpectClass<CAreaEllipse>(param, CArea1Object::TYPE_ELLIPSE, CArea1Object::TYPE_ELLIPSE, 7);
    // A number that names no kind must give null, not a figure of some default class, so a loader
    // has to test the result before using it.
    for (const int kind : {0, 10, -1}) {
        EXPECT_EQ(CreateArea1Object(&param, static_cast<CArea1Object::TYPE>(kind), 1, CItemType1Table::MARK_SQUARE,
                                    CItemType2Table::STYLE_NUMBER, 0),
                  nullptr);
    }
}

}  // namespace
