#include "CArea4Object.h"

#include <algorithm>
#include <vector>

#include "CAreaTree.h"
#include "CSumetraParam.h"

namespace {

// The codes of the folders whose sums are being formed, outermost first: a folder met again below its own node
// adds nothing, so a damaged tree cannot recurse without end.
std::vector<int>& SummingFolders()
{
    static std::vector<int> codes;
    return codes;
}

class SummingScope {
public:
    explicit SummingScope(int code) { SummingFolders().push_back(code); }
    ~SummingScope() { SummingFolders().pop_back(); }
    SummingScope(const SummingScope&) = delete;
    SummingScope& operator=(const SummingScope&) = delete;
};

} // namespace

CArea4Object::CArea4Object(CSumetraParam* param, CAreaNameArray names, int code,
                           CArea2ListTypeTable::LISTTYPE listType, CItemType1Table::ITEMTYPE mark,
                           CItemType2Table::ITEMTYPE style, int itemNo, int sortIndex)
    : CAreaObject(param, std::move(names), code, listType, mark, style, itemNo, sortIndex)
{
}

long long CArea4Object::GetOrgArea(CSumetraParam* param, short floor)
{
    const std::vector<int>& path = SummingFolders();
    if (std::find(path.begin(), path.end(), m_code) != path.end()) {
        return 0;
    }
    CAreaTree* node = param->m_mainTree.Search(m_code);
    if (node == nullptr) {
        return 0;
    }
    const SummingScope scope(m_code);
    long long sum = 0;
    for (CAreaTree& child : node->m_children) {
        CAreaObject* item = param->GetAreaObject(child.m_code);
        if (item == nullptr) {
            continue;
        }
        if (child.m_operator == COperatorTable::OPERATOR_PLUS) {
            sum += item->GetRoundArea(param, &child, floor);
        } else if (child.m_operator == COperatorTable::OPERATOR_MINUS) {
            sum -= item->GetRoundArea(param, &child, floor);
        }
    }
    return sum;
}

long long CArea4Object::GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor)
{
    return RoundByNode(param, node, floor);
}

GS::UniString CArea4Object::GetItemNoStr(CSumetraParam*)
{
    return ItemNoStr();
}

GS::UniString CArea4Object::GetEquation(CSumetraParam*, short, bool, char)
{
    return GS::UniString();
}

GS::UniString CArea4Object::GetOrgAreaStr(CSumetraParam* param, short floor)
{
    return OrgAreaStrByListRule(param, floor);
}

GS::UniString CArea4Object::GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor)
{
    return RoundAreaStrByNode(param, node, floor);
}

GS::UniString CArea4Object::GetRoundTypeStr(CSumetraParam* param)
{
    return RoundTypeStr(param);
}

bool CArea4Object::IsDefaultRoundType(CSumetraParam*, CAreaTree* node)
{
    return IsDefaultRoundTypeOfNode(node);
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
