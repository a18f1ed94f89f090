// The rounding set in force and the rounding of the project data, which forwards to the calculation context.
#include "CCalcContext.h"
#include "CSumetraParam.h"

// Finds the rounding set of the current tree and passes rounding calls on to CCalcContext, which
// is built from the project data for the call or used through its static functions. The getters
// return pointers into the project data, not copies, so a write through them changes the set
// itself. Callers must expect null.
CCalcContext CSumetraParam::GetCalcContext()
{
    return CCalcContext(*this);
}

// Goes from the current tree's code to its node and from the node's m_roundSetCode to the set; a
// miss at either step gives null.
CRoundTypeParam* CSumetraParam::GetRoundTypeParam()
{
    const CAreaTree* node = m_mainTree.Search(m_currentTree);
    return node != nullptr ? m_env.m_roundSets.Search(node->m_roundSetCode) : nullptr;
}

long long CSumetraParam::GetRoundArea1(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule)
{
    return GetCalcContext().RoundArea1(area, type, rule);
}

long long CSumetraParam::GetRoundArea3(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule)
{
    return GetCalcContext().RoundArea3(area, type, rule);
}

long long CSumetraParam::GetRoundLength2(long long micrometres, int mode)
{
    return CCalcContext::RoundLength2(micrometres, mode);
}

long long CSumetraParam::GetRoundLength2(long long micrometres)
{
    // Same rounding as the overload above, with the mode taken from the settings.
    return CCalcContext::RoundLength2(micrometres, m_env.m_lengthSnap);
}

long long CSumetraParam::GetRoundLength(double metres)
{
    return GetCalcContext().RoundLength(metres);
}

CRoundTypeItem* CSumetraParam::GetArea1DefaultRoundType()
{
    CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr ? &set->figureRule : nullptr;
}

CRoundTypeItem* CSumetraParam::GetArea2ListDefaultRoundType()
{
    CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr ? &set->listRule : nullptr;
}

CRoundTypeItem* CSumetraParam::GetAngleDefaultRoundType()
{
    CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr ? &set->angleRule : nullptr;
}

CRoundTypeItem* CSumetraParam::GetLengthDefaultRoundType()
{
    CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr ? &set->lengthRule : nullptr;
}

// The set names its row by paiCode; null means no set or no row with that code.
CPaiTable* CSumetraParam::GetPai()
{
    const CRoundTypeParam* set = GetRoundTypeParam();
    if (set == nullptr) {
        return nullptr;
    }
    for (CPaiTable& row : m_pai) {
        if (row.code == set->paiCode) {
            return &row;
        }
    }
    return nullptr;
}

CAreaTree* CSumetraParam::GetTree()
{
    // Code 0 means no current tree, and the container m_mainTree has that code itself, so it is
    // answered before the search.
    return m_currentTree == 0 ? nullptr : m_mainTree.Search(m_currentTree);
}
