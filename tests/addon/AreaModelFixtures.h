// Test fixtures of the area model: a figure whose area and formula terms a test sets, helpers that place such
// figures on a project's floors, and helpers that make calculation elements, subtotal folders and tree nodes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "APIGuid.hpp"
#include "CArea1Object.h"
#include "CArea2Object.h"
#include "CArea4Object.h"
#include "CAreaTree.h"
#include "CSumetraParam.h"
#include "FixtureBytes.h"
#include "HostFixture.h"
#include "UniString.hpp"

class TestFigure : public CArea1Object {
public:
    TestFigure(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark = CItemType1Table::MARK_CIRCLE,
               CItemType2Table::ITEMTYPE style = CItemType2Table::STYLE_NUMBER, int itemNo = 0)
        : CArea1Object(param, TYPE_CIRCLE, code, mark, style, itemNo)
    {
        m_crMarks.resize(2);
    }

    int ChangeParam(CSumetraParam*, bool) override { return 0; }
    int CopyObject(CSumetraParam* param, short floor) override
    {
        ++param->m_area1Counter;
        return CArea1Object::CopyObject(
            param, floor, std::make_shared<TestFigure>(param, param->m_area1Counter, m_mark, m_style, m_itemNo));
    }
    using CArea1Object::CopyObject;
    bool CheckStringParameter(CSumetraParam*) override { return false; }
    GS::UniString GetEquation(CSumetraParam* param, bool force, double width) override
    {
        return CArea1Object::GetEquation(param, force, terms, static_cast<int>(width));
    }
    using CArea1Object::GetEquation;
    long long GetOrgArea(CSumetraParam*) override { return area; }

    // 1e-8 m².
    long long area = 0;
    std::vector<GS::UniString> terms;
};

// The floor of the story, appended to the project's floors when it has none.
inline CFloorParam& FloorOf(CSumetraParam& param, short story)
{
    if (CFloorParam* floor = param.m_floors.Search(story)) {
        return *floor;
    }
    CFloorParam& floor = param.m_floors.emplace_back();
    floor.m_story = story;
    return floor;
}

// A figure of the area (1e-8 m²) whose object lies on the story, appended to that floor's list; its object gets
// a fresh GUID.
inline std::shared_ptr<TestFigure> AddFigure(CSumetraParam& param, short story, int code, long long area,
                                             CItemType1Table::ITEMTYPE mark = CItemType1Table::MARK_CIRCLE,
                                             int itemNo = 0, int sortIndex = -1)
{
    auto figure = std::make_shared<TestFigure>(&param, code, mark, CItemType2Table::STYLE_NUMBER, itemNo);
    figure->area = area;
    figure->m_sortIndex = sortIndex;
    figure->m_object.head.floorInd = story;
    figure->m_object.head.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
    FloorOf(param, story).m_figures.push_back(figure);
    return figure;
}

// A node of the code with the children and the operator.
inline CAreaTree TreeNode(int code, std::vector<CAreaTree> children = {},
                          COperatorTable::OPERATOR op = COperatorTable::OPERATOR_PLUS)
{
    CAreaTree node;
    node.m_code = code;
    node.m_children = std::move(children);
    node.m_operator = op;
    return node;
}

// A tree written out: the code, then the children in parentheses: "0(1(2(-3,4)))".
inline std::string TreeText(const CAreaTree& node)
{
    std::string text = std::to_string(node.m_code);
    if (!node.m_children.empty()) {
        text += "(";
        for (std::size_t i = 0; i < node.m_children.size(); ++i) {
            text += (i == 0 ? "" : ",") + TreeText(node.m_children[i]);
        }
        text += ")";
    }
    return text;
}

// A calculation element of the code appended to the project's elements.
inline CArea2Object& AddElement(CSumetraParam& param, int code,
                                CItemType1Table::ITEMTYPE mark = CItemType1Table::MARK_SQUARE, int itemNo = 0,
                                CItemType2Table::ITEMTYPE style = CItemType2Table::STYLE_NUMBER)
{
    return param.m_area2.emplace_back(&param, CAreaNameArray(u"element"), code,
                                      CArea2ListTypeTable::LISTTYPE_FORMULA, CArea2Object::SHOWTOTAL_MARK, mark,
                                      style, itemNo, -1);
}

// A subtotal folder of the code appended to the project's folders.
inline CArea4Object& AddFolder(CSumetraParam& param, int code, CItemType1Table::ITEMTYPE mark = CItemType1Table::MARK_NONE,
                               int itemNo = 0, CItemType2Table::ITEMTYPE style = CItemType2Table::STYLE_ROMAN)
{
    return param.m_area4.emplace_back(&param, CAreaNameArray(u"folder"), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                      mark, style, itemNo, -1);
}

// An entry of the figure with the operator in the element's record of the figure's floor, set to the mode.
inline void AddEntry(CArea2Object& element, const CArea1ObjectPtr& figure,
                     COperatorTable::OPERATOR op = COperatorTable::OPERATOR_PLUS,
                     CArea2ObjectFloor::MODE mode = CArea2ObjectFloor::MODE_AREA1)
{
    CArea2ObjectFloor* record = element.m_floors.SearchFloor(figure->m_object.head.floorInd);
    record->m_mode = mode;
    record->m_list.emplace_back(figure, op);
}

// The area-object fields of an item as an archive of the version holds them: narrow name without per-floor
// names before 1017, a dropped int32 before 1015 and the sort index from 1016, the automatic line break from 1027,
// colour and list type from 1046. Names are ASCII, the same bytes in every form.
struct AreaFields {
    int mark = 2;
    int style = 1;
    std::string name;
    int roundType = 4;
    int sortIndex = -1;
    int itemNo = -1;
    int code = 0;
    bool autoCr = true;
    short color = 0;
    int listType = 1;
};

inline FixtureBytes& AppendAreaFields(FixtureBytes& bytes, int version, const AreaFields& f)
{
    bytes.I32(f.mark).I32(f.style).Str(f.name);
    if (version >= 1017) {
        bytes.I32(0);
    }
    bytes.I32(f.roundType);
    if (version >= 1016) {
        bytes.I32(f.sortIndex);
    } else if (version < 1015) {
        bytes.I32(12345);
    }
    bytes.I32(f.itemNo).I32(f.code);
    if (version >= 1027) {
        bytes.U8(f.autoCr ? 1 : 0);
    }
    if (version >= 1046) {
        bytes.I16(f.color).I32(f.listType);
    }
    return bytes;
}


// A project on the stand-in host (Base: HostFixture or DGFixture) whose first rounding set (the one in force
// while no tree item is current) has the rules a test sets, without the next-digit switch, and whose area texts
// show all six decimals.
template <class Base>
class AreaModelTestOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        SetRules(CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 6), CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 6));
        param.m_env.m_blankDecimals = false;
    }

    void SetRules(CRoundTypeItem figure, CRoundTypeItem list)
    {
        CRoundTypeParam& set = param.m_env.m_roundSets[0];
        set.figureRule = figure;
        set.listRule = list;
        set.nextDigit = false;
    }

    // The first node of the code in the project's trees.
    CAreaTree& NodeOf(int code) { return *param.m_mainTree.Search(code); }

    CSumetraParam param;
};

using AreaModelTest = AreaModelTestOn<HostFixture>;
