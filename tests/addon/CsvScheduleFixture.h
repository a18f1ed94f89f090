#pragma once

// A two-storey project for the CSV area schedule, its figures drawn and divided as the palettes make them:
//
//   1階 (story 0): a circle of radius 1 (○1) and the zone 居間 (R-1, no. 101, category 居室), 10 m × 10 m with a
//                  2 m × 2 m hole, divided into strips (□1 added, □2 subtracted).
//   2階 (story 1): a triangle 4 m × 3 m (○1) and a rectangle 5 m × 4 m (○2).
//
// Two calculation trees. 面積計算 (current): the folder 延床面積 (◎1, typed formula "A#+B" on 1階) over the
// elements 1階床 (◇1, formula totals: the circle and the zone's strips), "2階床,東" (◇2, list totals: the
// triangle and the rectangle on 2階) and 手入力 (◇3, list totals, typed by hand on 1階: 2.5×5, 12.5 m²).
// 別計算, calculated on 1階 only: the folder 一階のみ (◎2) over the element 円 (◇4, formula totals: the circle).
//
// Rounding: the settings' default set (figures cut to 6 decimals, lists cut to 2) with the figure tests' length
// rule; every tree node cuts to 2 decimals; decimals beyond the digits are blanks.

#include <string>
#include <vector>

#include "../gscommon/HostPolygonShapes.h"
#include "CAreaCircle.h"
#include "CAreaRectSlant.h"
#include "CAreaRectTrace.h"
#include "CAreaTriangle.h"
#include "CAreaTriangleTrace.h"
#include "CCsvFile.h"
#include "DivisionFixture.h"
#include "HostAttributes.hpp"
#include "HostElements.hpp"
#include "HostInput.hpp"
#include "HostProject.hpp"

class CsvScheduleFixture : public DivisionFixture {
protected:
    void SetUp() override
    {
        DivisionFixture::SetUp();
        HostProject::SetStories(0, {0.0, 3.0}, {u"1階", u"2階"});
        param.m_floors[0].m_name = u"1階";
        param.m_floors[1].m_name = u"2階";
        BuildFigures();
        BuildTrees();
    }

    // Figures are numbered within their floor.
    void BuildFigures()
    {
        param.m_newMark = CItemType1Table::MARK_CIRCLE;
        circle = std::make_shared<CAreaCircle>(&param, ++param.m_area1Counter, CItemType1Table::MARK_CIRCLE,
                                               CItemType2Table::STYLE_NUMBER, 0);
        ASSERT_EQ(ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[求積図形作成]"), [&]() -> GSErrCode {
                      if (const int err = circle->CreateObject(&param, 0, 1, CKivCoord2D(30.0, 0.0), 1.0)) return err;
                      Figures(0).push_back(circle);
                      Figures(0).SetSortIndex();
                      return circle->ChangeParam(&param, true);
                  }),
                  NoError);

        API_Attribute category = {};
        category.header.typeID = API_ZoneCatID;
        const short living = HostAttributes::Add(category, GS::UniString(u"居室"));
        API_Element zone = {};
        zone.header.typeID = API_ZoneID;
        zone.header.layer = 1;
        zone.header.floorInd = 0;
        zone.zone.catInd = living;
        std::u16string(u"居間").copy(reinterpret_cast<char16_t*>(zone.zone.roomName), 60);
        std::u16string(u"101").copy(reinterpret_cast<char16_t*>(zone.zone.roomNoStr), 60);
        const Contour outer{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}};
        const Contour hole{{{4, 4}, {6, 4}, {6, 6}, {4, 6}}, {}};
        zoneGuid = HostElements::Add(zone, PolygonMemo({outer, hole}));
        HostElements::SetInfoString(zoneGuid, GS::UniString(u"R-1"));
        API_Element read = {};
        read.header.guid = zoneGuid;
        ASSERT_EQ(ACAPI_Element_Get(&read), NoError);
        CAutoAreaParam area(&read.header);
        area.m_cutType.m_type = CAutoCutType::CUT_X_STRIPS;
        area.m_mark = CItemType1Table::MARK_SQUARE;
        area.m_style = CItemType2Table::STYLE_NUMBER;
        int start = 0;
        ASSERT_EQ(InCommand([&] { return area.DoCreateArea1(&param, start); }), NoError);
        param.m_floors[0].m_autoAreas.Add(area);
        strips = area.GetAutoArea(&param);
        ASSERT_EQ(strips.size(), 2u);

        HostProject::SetCurrentStory(1);
        for (const API_Coord& c : std::vector<API_Coord>{{0, 0}, {4, 0}, {1, 3}}) HostInput::Click(c.x, c.y);
        ASSERT_EQ((Draw<CAreaTriangle, CAreaTriangleTrace>(&triangle)), NoError);
        for (const API_Coord& c : std::vector<API_Coord>{{10, 0}, {15, 4}}) HostInput::Click(c.x, c.y);
        ASSERT_EQ((Draw<CAreaRectSlant, CAreaRectTrace>(&rect)), NoError);
        HostProject::SetCurrentStory(0);
    }

    void BuildTrees()
    {
        const auto folder = [&](const char16_t* name, int mark, int no) -> CArea4Object& {
            return param.m_area4.emplace_back(&param, CAreaNameArray(name), ++param.m_itemCounter,
                                              CArea2ListTypeTable::LISTTYPE_FORMULA,
                                              static_cast<CItemType1Table::ITEMTYPE>(mark),
                                              CItemType2Table::STYLE_NUMBER, no, -1);
        };
        const auto element = [&](const char16_t* name, CArea2ListTypeTable::LISTTYPE type, int no) -> CArea2Object& {
            return param.m_area2.emplace_back(&param, CAreaNameArray(name), ++param.m_itemCounter, type,
                                              CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_DIAMOND,
                                              CItemType2Table::STYLE_NUMBER, no, -1);
        };
        const CRoundTypeItem cut2(CRoundTypeTable::ROUND_DOWN, 2);
        tree1 = folder(u"面積計算", CItemType1Table::MARK_NONE, 0).m_code;
        CArea4Object& total = folder(u"延床面積", CItemType1Table::MARK_BULLSEYE, 0);
        total.m_manualEquations.push_back({0, GS::UniString(u"A#+B")});
        CArea2Object& first = element(u"1階床", CArea2ListTypeTable::LISTTYPE_FORMULA, 0);
        CArea2Object& second = element(u"2階床,東", CArea2ListTypeTable::LISTTYPE_LIST, 1);
        CArea2Object& typed = element(u"手入力", CArea2ListTypeTable::LISTTYPE_LIST, 2);
        tree2 = folder(u"別計算", CItemType1Table::MARK_NONE, 1).m_code;
        CArea4Object& only = folder(u"一階のみ", CItemType1Table::MARK_BULLSEYE, 1);
        CArea2Object& round = element(u"円", CArea2ListTypeTable::LISTTYPE_FORMULA, 3);

        AddEntry(first, circle);
        AddEntry(first, strips[0]);
        AddEntry(first, strips[1], COperatorTable::OPERATOR_MINUS);
        AddEntry(second, triangle);
        AddEntry(second, rect);
        CArea2ObjectFloor* manual = typed.m_floors.SearchFloor(0);
        manual->m_mode = CArea2ObjectFloor::MODE_MANUAL;
        manual->m_manualArea = 12500000;
        manual->m_manualEquation = GS::UniString(u"2.5×5");
        AddEntry(round, circle);

        for (const auto& [parent, code] : std::vector<std::pair<int, int>>{{0, tree1},
                                                                           {tree1, total.m_code},
                                                                           {total.m_code, -first.m_code},
                                                                           {total.m_code, -second.m_code},
                                                                           {total.m_code, -typed.m_code},
                                                                           {0, tree2},
                                                                           {tree2, only.m_code},
                                                                           {only.m_code, -round.m_code}}) {
            ASSERT_TRUE(param.m_mainTree.Insert2(parent, code, cut2, cut2));
        }
        // 別計算 is calculated on 1階 only.
        param.m_floors.m_perFloor = false;
        param.m_floors[1].m_notCalc.Add(tree2);
        param.m_currentTree = tree1;
    }

    static void AddEntry(CArea2Object& element, const CArea1ObjectPtr& figure,
                         COperatorTable::OPERATOR op = COperatorTable::OPERATOR_PLUS)
    {
        CArea2ObjectFloor* record = element.m_floors.SearchFloor(figure->m_object.head.floorInd);
        record->m_mode = CArea2ObjectFloor::MODE_AREA1;
        record->m_list.emplace_back(figure, op);
    }

    // An area in m² written as the texts are, worked out here: the decimals up to the digits, blanks after them
    // (six places in all).
    static std::string Area(const std::string& metres, int digits)
    {
        const std::size_t point = metres.find('.');
        std::string whole = point == std::string::npos ? metres : metres.substr(0, point);
        std::string decimals = point == std::string::npos ? std::string() : metres.substr(point + 1);
        decimals.resize(static_cast<std::size_t>(digits), '0');
        return whole + "." + decimals + std::string(static_cast<std::size_t>(6 - digits), digits == 6 ? '0' : ' ');
    }
    static std::string A2(const std::string& metres) { return Area(metres, 2); }
    static std::string A6(const std::string& metres) { return Area(metres, 6); }

    // The lines of a file, each without its line feed; the last line must end with one.
    static std::vector<std::string> FileLines(const std::vector<unsigned char>& bytes)
    {
        std::vector<std::string> lines;
        std::string line;
        for (const unsigned char c : bytes) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        EXPECT_TRUE(line.empty()) << "the file does not end with a line feed";
        return lines;
    }

    CArea1ObjectArray& Figures(short story) { return param.m_floors.Search(story)->m_figures; }

    std::shared_ptr<CAreaCircle> circle;
    std::shared_ptr<CAreaTriangle> triangle;
    std::shared_ptr<CAreaRectSlant> rect;
    CArea1ObjectPtrArray strips;
    API_Guid zoneGuid = {};
    int tree1 = 0;
    int tree2 = 0;
};
