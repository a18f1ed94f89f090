#include "CArea2Object.h"

#include "CAreaTree.h"
#include "CSumetraParam.h"

CArea2List::CArea2List(CArea1ObjectPtr figure, COperatorTable::OPERATOR op, int)
    : m_figure(std::move(figure)), m_operator(op)
{
}

bool CArea2List::operator==(const CArea2List& other) const
{
    return m_figure == other.m_figure && m_roundType == other.m_roundType && m_operator == other.m_operator &&
           m_crMark == other.m_crMark;
}

long long CArea2List::GetOrgArea(CSumetraParam* param) const
{
    return m_figure ? m_figure->GetRoundArea(param) : 0;
}

long long CArea2List::GetRoundArea(CSumetraParam* param) const
{
    return param->GetRoundArea3(GetOrgArea(param), m_roundType, param->GetArea2ListDefaultRoundType());
}

CArea2List* CArea2ListArray::Search(const CArea1Object* figure)
{
    for (CArea2List& entry : *this) {
        if (entry.m_figure.get() == figure) {
            return &entry;
        }
    }
    return nullptr;
}

CArea2List* CArea2ListArray::Search(int code)
{
    for (CArea2List& entry : *this) {
        if (entry.m_figure && entry.m_figure->m_code == code) {
            return &entry;
        }
    }
    return nullptr;
}

int CArea2ListArray::SearchIndex(const CArea1Object* figure) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i].m_figure.get() == figure) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CArea2ListArray2::operator==(const CArea2ListArray2& other) const
{
    return m_floor == other.m_floor && static_cast<const CArea2ListArray&>(*this) == other;
}

bool CArea2ObjectFloor::operator==(const CArea2ObjectFloor& other) const
{
    return m_floor == other.m_floor && m_manualArea == other.m_manualArea &&
           m_manualEquation == other.m_manualEquation && m_list == other.m_list && m_autoAreas == other.m_autoAreas &&
           m_mode == other.m_mode;
}

long long CArea2ObjectFloor::GetOrgArea(CSumetraParam* param) const
{
    switch (m_mode) {
    case MODE_AREA1:
    case MODE_AUTO:
    case MODE_AUTOAREA1: {
        long long sum = 0;
        for (const CArea2List& entry : m_list) {
            if (!entry.m_figure) {
                continue;
            }
            if (entry.m_operator == COperatorTable::OPERATOR_PLUS) {
                sum += entry.GetRoundArea(param);
            } else if (entry.m_operator == COperatorTable::OPERATOR_MINUS) {
                sum -= entry.GetRoundArea(param);
            }
        }
        return sum;
    }
    case MODE_MANUAL:
        return m_manualArea;
    }
    return 0;
}

CArea2ObjectFloor* CArea2ObjectFloorArray::SearchFloor(short floor)
{
    for (CArea2ObjectFloor& record : *this) {
        if (record.m_floor == floor) {
            return &record;
        }
    }
    CArea2ObjectFloor& added = emplace_back();
    added.m_floor = floor;
    return &added;
}

CArea2Object::CArea2Object(CSumetraParam* param, CAreaNameArray names, int code,
                           CArea2ListTypeTable::LISTTYPE listType, SHOWTOTAL showTotal,
                           CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo, int sortIndex)
    : CAreaObject(param, std::move(names), code, listType, mark, style, itemNo, sortIndex), m_showTotal(showTotal)
{
}

bool CArea2Object::operator==(const CArea2Object& other) const
{
    return CAreaObject::operator==(other) && m_floors == other.m_floors && m_showTotal == other.m_showTotal;
}

long long CArea2Object::GetOrgArea(CSumetraParam* param, short floor)
{
    return m_floors.SearchFloor(floor)->GetOrgArea(param);
}

long long CArea2Object::GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor)
{
    return RoundByNode(param, node, floor);
}

GS::UniString CArea2Object::GetItemNoStr(CSumetraParam*)
{
    return ItemNoStr();
}

GS::UniString CArea2Object::GetEquation(CSumetraParam*, short, bool, char)
{
    return GS::UniString();
}

GS::UniString CArea2Object::GetOrgAreaStr(CSumetraParam* param, short floor)
{
    return OrgAreaStrByListRule(param, floor);
}

GS::UniString CArea2Object::GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor)
{
    return RoundAreaStrByNode(param, node, floor);
}

GS::UniString CArea2Object::GetRoundTypeStr(CSumetraParam* param)
{
    return RoundTypeStr(param);
}

bool CArea2Object::IsDefaultRoundType(CSumetraParam*, CAreaTree* node)
{
    return IsDefaultRoundTypeOfNode(node);
}

CArea2Object* CArea2ObjectArray::Search(int code)
{
    for (CArea2Object& element : *this) {
        if (element.m_code == code) {
            return &element;
        }
    }
    return nullptr;
}
