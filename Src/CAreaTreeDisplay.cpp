// The calculation tree's texts, totals and tree views.
#include "CAreaTree.h"

#include "CSumetraParam.h"

GS::UniString CAreaTree::GetOperatorStr(CSumetraParam* param) const
{
    return param->m_operators.GetOperatorStr(m_operator);
}
