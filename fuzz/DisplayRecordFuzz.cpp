// The display records of figures, lists and totals and the calculation-tree node, in their module-data and
// settings-file forms. Input: an int32 archive version, then the stored bytes.
#include "AddonRecordCheck.h"
#include "CAreaFigureAttr.h"
#include "CAreaListAttr.h"
#include "CAreaTree.h"
#include "CAttributeCommonParam.h"
#include "CAttributeTotalAreaParam.h"
#include "CTreeShowItem.h"

namespace {

CAreaTree SmallTree()
{
    CAreaTree tree;
    tree.m_code = 4;
    tree.m_children.resize(2);
    tree.m_children[0].m_code = -7;
    tree.m_children[1].m_code = 9;
    tree.m_children[1].m_children.resize(1);
    return tree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;

    CheckBothForms(version, bytes, CAreaTriangleAttr());
    CheckBothForms(version, bytes, CAreaRectAttr());
    CheckBothForms(version, bytes, CAreaArcAttr());
    CheckBothForms(version, bytes, CAreaTrapezoidAttr());
    CheckBothForms(version, bytes, CAreaCircleAttr());
    CheckBothForms(version, bytes, CAreaEllipseAttr());
    CheckBothForms(version, bytes, CAreaListAttr());
    CheckBothForms(version, bytes, CAttributeCommonParam());
    CAttributeCommonParamArray common;
    common.resize(2);
    CheckBothForms(version, bytes, common);
    CheckBothForms(version, bytes, CAttributeTotalAreaParam());
    CheckBothForms(version, bytes, CTreeShowItem());
    // A node writes every field; archive version 1021 reads them all.
    CheckArchiveRecord(version, bytes, SmallTree(), 1021);
    return 0;
}
