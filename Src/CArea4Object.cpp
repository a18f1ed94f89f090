/*
 * Adds up, rounds and lists a subtotal folder's areas from its children in the calculation tree.
 * The tree nodes hold order, operators, floor rules and break marks; the items they point to by
 * code supply marks, numbers and areas. Sums run through SumOnPath, which calls itself for child
 * folders and carries the codes being summed. Text takes another route: GetEquation may let
 * SetAutoCr write break marks into the nodes and then reads them back. Manual formulas, kept by
 * floor, replace the built text in both GetEquation and GetList.
 */
#include "CArea4Object.h"

#include <algorithm>
#include <vector>

#include "CArea2Object.h"
#include "CAreaTree.h"
#include "CSumetraParam.h"

namespace {

// Each formula term counts two characters besides its operator, whatever its mark and number.
constexpr int kTermWidth = 2;

// The row of a tree item: its mark, number, name on the floor and rounded area under its node.
CArea4ObjectListRow ItemRow(CSumetraParam* param, CAreaObject& item, CAreaTree& node, short floor)
{
    return {item.GetMarkStr(param), item.GetItemNoStr(param), item.m_names.GetName(floor),
            item.GetRoundAreaStr(param, &node, floor)};
}

} // namespace

CArea4Object::CArea4Object(CSumetraParam* param, CAreaNameArray names, int code,
                           CArea2ListTypeTable::LISTTYPE listType, CItemType1Table::ITEMTYPE mark,
                           CItemType2Table::ITEMTYPE style, int itemNo, int sortIndex)
    : CAreaObject(param, std::move(names), code, listType, mark, style, itemNo, sortIndex)
{
}

long long CArea4Object::GetOrgArea(CSumetraParam* param, short floor)
{
    return ComputeOrgArea(param->GetCalcContext(), floor);
}

// An empty path is made for this call, so nothing carries over between two sums. Recursion into
// child folders must not come through here, because a fresh path would forget the folders above.
long long CArea4Object::ComputeOrgArea(const CCalcContext& context, short floor)
{
    SummingPath path;
    return SumOnPath(context, floor, path);
}

long long CArea4Object::SumOnPath(const CCalcContext& context, short floor, SummingPath& path)
{
    // Folder 5 holding folder 8, which holds folder 5 again, gives the path 5, 8; the second visit
    // to 5 returns 0 here and the recursion ends.
    if (std::find(path.begin(), path.end(), m_code) != path.end()) {
        return 0;
    }
    const CAreaTree* node = context.Node(m_code);
    if (node == nullptr) {
        return 0;
    }
    path.push_back(m_code);
    long long sum = 0;
    for (const CAreaTree& child : node->m_children) {
        CAreaObject* item = context.Item(child.m_code);
        if (item == nullptr) {
            continue;
        }
        // A child folder sums on the same path; a calculation element has no children to meet again.
        const auto rounded = [&]() {
            if (CArea4Object* folder = context.Folder(child.m_code)) {
                // The child's own rounding type is combined with the floor rule of the node it
                // hangs under here, so one folder can round differently at two places in the tree.
                return context.RoundArea3(folder->SumOnPath(context, floor, path), folder->m_roundType,
                                          &child.m_floorRule);
            }
            return item->GetRoundArea(context, &child, floor);
        };
        // Children are rounded before they are added: +1250 and -230 give 1020. An operator other
        // than plus or minus leaves the child out, and its area is not even computed.
        if (child.m_operator == COperatorTable::OPERATOR_PLUS) {
            sum += rounded();
        } else if (child.m_operator == COperatorTable::OPERATOR_MINUS) {
            sum -= rounded();
        }
    }
    // Taking the code off again lets the same folder count once more under a sibling; the path
    // blocks ancestors, not repeats. An early return after the push would leave a stale code
    // behind.
    path.pop_back();
    return sum;
}

long long CArea4Object::GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor)
{
    return ComputeRoundArea(param->GetCalcContext(), node, floor);
}

long long CArea4Object::ComputeRoundArea(const CCalcContext& context, const CAreaTree* node, short floor)
{
    return RoundByNode(context, node, floor);
}

GS::UniString CArea4Object::GetItemNoStr(CSumetraParam*)
{
    return ItemNoStr();
}

GS::UniString CArea4Object::GetEquation(CSumetraParam* param, short floor, bool force, char separator)
{
    CAreaTree* node = param->m_mainTree.Search(m_code);
    if (node == nullptr) {
        return GS::UniString();
    }
    if (const GS::UniString* manual = m_manualEquations.Search(floor)) {
        return *manual;
    }
    // This changes the nodes of the shared tree, not a copy, and has to happen before the loop
    // that reads the marks.
    if (m_autoCr) {
        SetAutoCr(param, node->m_children, false);
    }
    GS::UniString text;
    const CAreaTree* previous = nullptr;
    for (const CAreaTree& child : node->m_children) {
        // Non-empty text means an earlier child has been handled, so previous is set. The break
        // belongs to the gap after that child and goes before the operator.
        if (!text.IsEmpty()) {
            text += previous->m_crMark.GetStr(force);
            text += child.GetOperatorStr(param);
        } else if (child.m_operator != COperatorTable::OPERATOR_PLUS) {
            text += child.GetOperatorStr(param);
        }
        if (CAreaObject* item = param->GetAreaObject(child.m_code)) {
            text += item->GetMarkStr(param);
            text += item->GetItemNoStr(param);
            if (separator > 0) {
                text += static_cast<GS::uchar_t>(separator);
            }
        }
        previous = &child;
    }
    return text;
}

void CArea4Object::SetAutoCr(CSumetraParam* param, std::vector<CAreaTree>& children, bool)
{
    const int width = param->m_env.m_subtotalList.colW2;
    int running = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        CAreaTree& child = children[i];
        if (param->GetAreaObject(child.m_code) == nullptr) {
            continue;
        }
        // A leading plus is not written by GetEquation, so it takes no width here; a leading minus
        // does.
        const int sign = i == 0 && child.m_operator == COperatorTable::OPERATOR_PLUS
                             ? 0
                             : static_cast<int>(child.GetOperatorStr(param).GetLength());
        const int term = sign + kTermWidth;
        // The neighbour in the vector gets the mark even if it names no item, which matches how
        // GetEquation moves previous along.
        if (i > 0) {
            CCrMark& mark = children[i - 1].m_crMark;
            // With width 8 and one-character operators, four adding children count 2, 3, 3 and 3:
            // the third reaches exactly 8 and stays, the fourth would reach 11, so the third
            // child's mark is set. Clearing it otherwise removes breaks left from an earlier
            // width.
            mark.cr = running + term > width;
            if (mark.cr) {
                running = kTermWidth;
            }
        }
        running += term;
    }
}

std::vector<CArea4ObjectListRow> CArea4Object::GetList(CSumetraParam* param, CAreaTree* node, short floor)
{
    std::vector<CArea4ObjectListRow> rows;
    if (node == nullptr) {
        return rows;
    }
    for (CAreaTree& child : node->m_children) {
        CAreaObject* item = param->GetAreaObject(child.m_code);
        if (item == nullptr) {
            continue;
        }
        // The sign of the code tells the kind of item: a negative code is a calculation element,
        // and the cast to CArea2Object relies on that.
        if (child.m_code < 0) {
            AddElementRows(param, static_cast<CArea2Object&>(*item), floor, true, rows);
        } else {
            for (CAreaTree& grandchild : child.m_children) {
                CAreaObject* inner = param->GetAreaObject(grandchild.m_code);
                if (inner == nullptr) {
                    continue;
                }
                if (grandchild.m_code > 0) {
                    rows.push_back(ItemRow(param, *inner, grandchild, floor));
                } else {
                    AddElementRows(param, static_cast<CArea2Object&>(*inner), floor, false, rows);
                }
            }
        }
        rows.push_back(ItemRow(param, *item, child, floor));
    }
    return rows;
}

void CArea4Object::AddElementRows(CSumetraParam* param, CArea2Object& element, short floor, bool minus,
                                  std::vector<CArea4ObjectListRow>& rows) const
{
    const CArea2ObjectFloor* record = element.m_floors.SearchFloor(floor);
    if (const GS::UniString* manual = m_manualEquations.Search(floor)) {
        const CRoundTypeItem* rule = param->GetArea1DefaultRoundType();
        rows.push_back({GS::UniString(), GS::UniString(), *manual,
                        param->GetAreaStr(record->m_manualArea,
                                          rule != nullptr ? rule->digits : CSumetraParam::GetDigitMax())});
        return;
    }
    const int width = param->m_env.m_elementList.colW2;
    for (const CArea2List& entry : record->m_list) {
        if (!entry.m_figure) {
            continue;
        }
        CArea1Object& figure = *entry.m_figure;
        // Direct children come with minus set, so their subtracted entries show "-"; entries of
        // elements one level deeper are listed without the sign.
        GS::UniString area = minus && entry.m_operator == COperatorTable::OPERATOR_MINUS ? GS::UniString("-")
                                                                                         : GS::UniString();
        area += figure.GetRoundAreaStr(param);
        rows.push_back({figure.GetMarkStr(param), figure.GetItemNoStr(param),
                        figure.GetEquation(param, false, static_cast<double>(width)), area});
    }
}

GS::UniString CArea4Object::GetOrgAreaStr(CSumetraParam* param, short floor)
{
    return OrgAreaStrByListRule(param->GetCalcContext(), floor);
}

GS::UniString CArea4Object::GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor)
{
    return RoundAreaStrByNode(param->GetCalcContext(), node, floor);
}

GS::UniString CArea4Object::GetRoundTypeStr(CSumetraParam* param)
{
    return RoundTypeStr(param);
}

bool CArea4Object::IsDefaultRoundType(CSumetraParam*, CAreaTree* node)
{
    return IsDefaultRoundTypeOfNode(node);
}

// The pointer refers into the vector, so a later Add or Erase can leave it dangling; use or copy
// the text before changing the list.
const GS::UniString* CAreaObjectManualEquationArray::Search(short floor) const
{
    for (const CAreaObjectManualEquation& equation : *this) {
        if (equation.m_floor == floor) {
            return &equation.m_text;
        }
    }
    return nullptr;
}

void CAreaObjectManualEquationArray::Add(short floor, const GS::UniString& text)
{
    for (CAreaObjectManualEquation& equation : *this) {
        if (equation.m_floor == floor) {
            equation.m_text = text;
            return;
        }
    }
    push_back(CAreaObjectManualEquation{floor, text});
}

void CAreaObjectManualEquationArray::Erase(short floor)
{
    const auto found = std::find_if(begin(), end(), [floor](const CAreaObjectManualEquation& equation) {
        return equation.m_floor == floor;
    });
    // A floor without a formula is left alone; erasing end() would be undefined.
    if (found != end()) {
        erase(found);
    }
}

CArea4Object* CArea4ObjectArray::Search(int code)
{
    for (CArea4Object& folder : *this) {
        if (folder.m_code == code) {
            return &folder;
        }
    }
    return nullptr;
}
