// The calculation tree's texts, totals and tree views.
#include "CAreaTree.h"

#include <climits>
#include <cmath>
#include <string>

#include "CDlgProgress.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "DG.h"

namespace {

// Icons of the tree-view items.
constexpr short kIconFolder = 32422;
constexpr short kIconArea1 = 32420;
constexpr short kIconManual = 32425;
constexpr short kIconAuto = 32426;
constexpr short kIconAutoArea1 = 32424;

// The icon of a calculation element's floor mode; 0 for none.
short IconOfMode(CArea2ObjectFloor::MODE mode)
{
    // A mode outside the four cases falls through to 0, which SetIcon takes as leaving the tree
    // item's icon unset.
    switch (mode) {
    case CArea2ObjectFloor::MODE_AREA1:
        return kIconArea1;
    case CArea2ObjectFloor::MODE_MANUAL:
        return kIconManual;
    case CArea2ObjectFloor::MODE_AUTO:
        return kIconAuto;
    case CArea2ObjectFloor::MODE_AUTOAREA1:
        return kIconAutoArea1;
    }
    return 0;
}

// A value in 1e-6 m² times a factor, truncated toward zero and held within the range of long long.
long long Scaled(long long value, double factor)
{
    // The product is formed in double, so values beyond 2^53 lose their lowest digits. 1234567
    // times 0.3025 is 373456.5175 and becomes 373456; a negative product also moves toward zero.
    const double scaled = std::trunc(static_cast<double>(value) * factor);
    // The negated comparison is also true for NaN, which then yields 0. Both limits lie just
    // inside the range of long long (about 9.22e18), so the cast below is defined for whatever
    // reaches it.
    if (!(scaled > -9.2e18)) {
        return std::isnan(scaled) ? 0 : LLONG_MIN;
    }
    return scaled < 9.2e18 ? static_cast<long long>(scaled) : LLONG_MAX;
}

} // namespace

long long CAreaTree::GetAllFloorTotalArea(CSumetraParam* param, CKivProgressCore& progress)
{
    return GetAllFloorTotalArea(param->GetCalcContext(), progress);
}

long long CAreaTree::GetAllFloorTotalArea(const CCalcContext& context, CKivProgressCore& progress) const
{
    const CFloorParamArray& floors = context.Floors();
    // One step per floor: the loop steps for skipped floors too, so the count of steps matches
    // this range.
    progress.SetRange(static_cast<int>(floors.size()), "");
    CAreaObject* item = context.Item(m_code);
    long long sum = 0;
    for (const CFloorParam& floor : floors) {
        if (m_code != 0 && item != nullptr && floor.IsCalc(&floors, m_code)) {
            // The per-floor figures from GetRoundArea are added as they come, and only their sum
            // goes through m_totalRule below. The total can therefore differ from rounding one
            // unrounded sum.
            sum += item->GetRoundArea(context, this, floor.m_story);
        }
        progress.StepIt();
        progress.CheckAbort();
    }
    // This test must stay ahead of the last line, which dereferences item. A node with code 0 adds
    // nothing in the loop.
    if (item == nullptr || floors.empty()) {
        return 0;
    }
    return context.RoundArea3(sum, item->m_roundType, &m_totalRule);
}

GS::UniString CAreaTree::GetTextTotal(CSumetraParam* param, CKivProgressCore& progress)
{
    return GetTextTotal(param->GetCalcContext(), progress);
}

GS::UniString CAreaTree::GetTextTotal(const CCalcContext& context, CKivProgressCore& progress) const
{
    // The mark follows the node's operator, not the sign of the figure: a subtracted node shows ▲
    // before its total, and the total itself is not negated.
    GS::UniString text = m_operator == COperatorTable::OPERATOR_MINUS ? GS::UniString(u"▲") : GS::UniString();
    text += context.AreaStr(GetAllFloorTotalArea(context, progress), m_totalRule.digits);
    return text;
}

GS::UniString CAreaTree::GetTextTotalTubo(CSumetraParam* param, CKivProgressCore& progress)
{
    return GetTextTotalTubo(param->GetCalcContext(), progress);
}

GS::UniString CAreaTree::GetTextTotalTubo(const CCalcContext& context, CKivProgressCore& progress) const
{
    GS::UniString text = m_operator == COperatorTable::OPERATOR_MINUS ? GS::UniString(u"▲") : GS::UniString();
    // The factor is applied to the total already rounded in square metres, so this text agrees
    // with the one from GetTextTotal rather than with the raw areas. Scaled then drops any
    // fraction of a 1e-6 unit.
    text += context.AreaStr(Scaled(GetAllFloorTotalArea(context, progress), context.Tsubo()), m_totalRule.digits);
    return text;
}

GS::UniString CAreaTree::GetText(CSumetraParam* param, CKivProgressCore& progress)
{
    const CCalcContext context = param->GetCalcContext();
    CAreaObject* item = context.Item(m_code);
    if (item == nullptr) {
        return GS::UniString();
    }
    const long long total = GetAllFloorTotalArea(context, progress);
    const long long floorArea = item->GetRoundArea(context, this, CGSUtil::GetActStory());
    const CTreeShowItem& show = param->m_env.m_treeShow;
    GS::UniString text;
    // With both areas shown the text reads like "[12.5/30]", floor area first; with one of them
    // the slash is left out, and with neither the brackets go too. A minus operator puts ▲ before
    // the bracket.
    if (show.showFloorArea || show.showTotalArea) {
        text += m_operator == COperatorTable::OPERATOR_MINUS ? GS::UniString(u"▲[") : GS::UniString("[");
        if (show.showFloorArea) {
            text += CSumetraParam::TrimRight(context.AreaStr(floorArea, m_floorRule.digits));
        }
        if (show.showTotalArea) {
            if (show.showFloorArea) {
                text += GS::UniString("/");
            }
            text += CSumetraParam::TrimRight(context.AreaStr(total, m_totalRule.digits));
        }
        text += GS::UniString("]");
    }
    if (show.showItemNo) {
        // The blank only separates the mark and number from a bracket before them; standing alone
        // they start the text.
        if (!text.IsEmpty()) {
            text += GS::UniString(" ");
        }
        text += item->GetMarkStr(param);
        text += item->GetItemNoStr(param);
    }
    return text;
}

GS::UniString CAreaTree::GetTextEnv(CSumetraParam* param)
{
    // The leading blanks set the rules off from the item name, to which FillTreeView appends this
    // text directly.
    return GS::UniString("  [") + param->GetDefaultShortStr(&m_floorRule) + GS::UniString("/") +
           param->GetDefaultShortStr(&m_totalRule) + GS::UniString("]");
}

void CAreaTree::SetIcon(CAreaObject* item, short dialog, short control, Int32 treeItem)
{
    short icon = 0;
    // The sign of the code tells the kind of node: positive for a folder, negative for an element,
    // whose icon depends on its mode on the active story.
    if (m_code > 0) {
        icon = kIconFolder;
    } else if (auto* element = dynamic_cast<CArea2Object*>(item); m_code < 0 && element != nullptr) {
        icon = IconOfMode(element->m_floors.SearchFloor(CGSUtil::GetActStory())->m_mode);
    }
    if (icon != 0) {
        DGTreeViewSetItemIcon(dialog, control, treeItem, DG_TVIT_NORMAL, icon);
    }
}

void CAreaTree::UpdateTree(CSumetraParam* param, short dialog, short control, Int32 parent)
{
    FillTreeView(param, dialog, control, parent, false);
}

void CAreaTree::UpdateTreeEnv(CSumetraParam* param, short dialog, short control, Int32 parent)
{
    FillTreeView(param, dialog, control, parent, true);
}

// Adds this node and its subtree below parent, depth first. A node that is marked for deletion,
// has code 0 or has no item is left out together with its children.
void CAreaTree::FillTreeView(CSumetraParam* param, short dialog, short control, Int32 parent, bool pattern)
{
    CAreaObject* item = param->GetAreaObject(m_code);
    if (m_code == 0 || m_deleteMark || item == nullptr) {
        return;
    }
    const Int32 treeItem = DGTreeViewInsertItem(dialog, control, parent, DG_TVI_BOTTOM);
    GS::UniString text = item->m_names.m_name;
    if (pattern) {
        text += GetTextEnv(param);
    } else {
        // Opened and closed for this node alone, before the recursion below, so the progress
        // displays of parent and child do not nest.
        CDlgProgress progress;
        progress.OpenProgress("", false);
        text += GetText(param, progress);
        progress.Close();
    }
    DGTreeViewSetItemText(dialog, control, treeItem, text);
    // The view keeps the address of this node. Inserting or erasing in m_children can move or
    // destroy nodes, so the view has to be refilled after such an edit before its user data is
    // used again.
    DGTreeViewSetItemUserData(dialog, control, treeItem, reinterpret_cast<DGUserData>(this));
    if (pattern) {
        DGTreeViewSetItemIcon(dialog, control, treeItem, DG_TVIT_NORMAL, m_code > 0 ? kIconFolder : kIconArea1);
    } else {
        SetIcon(item, dialog, control, treeItem);
    }
    for (CAreaTree& child : m_children) {
        child.FillTreeView(param, dialog, control, treeItem, pattern);
    }
    // The state is applied after the children are in, since an item without children has nothing
    // to expand.
    if (m_expanded) {
        DGTreeViewExpandItem(dialog, control, treeItem);
    } else {
        DGTreeViewCollapseItem(dialog, control, treeItem);
    }
}

GS::UniString CAreaTree::GetOperatorStr(CSumetraParam* param) const
{
    return param->m_operators.GetOperatorStr(m_operator);
}
