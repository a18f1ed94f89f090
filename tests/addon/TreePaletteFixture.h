#pragma once

// The calculation-tree palette opened as the user opens it: the main palette (the add-on's own sub-palettes) on a
// stored project, then its item 12. Helpers read and select the tree view by the items' names, and give
// calculation elements figures of known areas whose objects lie on the plan.

#include <memory>
#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CSumetraFunc2.h"
#include "CSumetraFunc2Ids.h"
#include "MainPaletteFixture.h"
#include "UniStringPrint.h"

class TreePaletteFixture : public MainPaletteFixture {
protected:
    void SetUp() override
    {
        MainPaletteFixture::SetUp();
        palette.realSubPalettes = true;
    }

    // Opens the main palette on the stored project and the calculation-tree palette from its item 12; the tree
    // palette's dialog id, 0 when either stayed closed.
    short OpenTree()
    {
        if (Open() == 0) return 0;
        DGTest::Click(palette.GetDialId(), MainPaletteItem::CalculationTree);
        const CSumetraFunc2* tree = TreePalette();
        return tree != nullptr && tree->IsOn() ? tree->GetDialId() : 0;
    }

    CSumetraFunc2* TreePalette() const
    {
        return dynamic_cast<CSumetraFunc2*>(palette.GetSubPalette(CSumetraPalette::Sub::CalculationTree));
    }

    // The tree view's item texts from the top, indented two blanks per level.
    static std::vector<GS::UniString> TreeLines(short id)
    {
        std::vector<GS::UniString> lines;
        AppendLines(id, DGTreeViewGetItem(id, TreePaletteItem::Tree, DG_TVI_ROOT, DG_TVG_CHILD), 0, lines);
        return lines;
    }

    // The name part of a tree item's text: before "[", blanks around it dropped.
    static GS::UniString NameOf(short id, Int32 item)
    {
        std::string text = DGTreeViewGetItemText(id, TreePaletteItem::Tree, item).ToCStr(CC_UTF8).ToString();
        text = text.substr(0, text.find("["));
        // "▲[" of a subtracted item belongs to the bracket.
        const std::string minus = "▲";
        if (text.size() >= minus.size() && text.compare(text.size() - minus.size(), minus.size(), minus) == 0) {
            text.resize(text.size() - minus.size());
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return GS::UniString(text, CC_UTF8);
    }

    // The tree item of the name; 0 (and a test failure) when none or several have it.
    static Int32 Item(short id, const GS::UniString& name)
    {
        std::vector<Int32> found;
        FindItems(id, DGTreeViewGetItem(id, TreePaletteItem::Tree, DG_TVI_ROOT, DG_TVG_CHILD), name, found);
        EXPECT_EQ(found.size(), 1u) << name.ToCStr(CC_UTF8).ToString();
        return found.size() == 1 ? found.front() : 0;
    }

    // Selects the tree items of the names as the user does.
    static void Select(short id, std::vector<const char16_t*> names)
    {
        std::vector<Int32> items;
        for (const char16_t* name : names) items.push_back(Item(id, GS::UniString(name)));
        DGTest::SelectTreeItems(id, TreePaletteItem::Tree, items);
    }

    // The node of the calculation element or subtotal folder of the name in the current tree; null when none.
    CAreaTree* NodeNamed(const GS::UniString& name)
    {
        CAreaTree* tree = Param().GetTree();
        return tree != nullptr ? FindNode(*tree, name) : nullptr;
    }

    // A figure of the area (1e-8 m²) on the story, whose object is a line of the plan, entered with the operator in
    // the calculation element of the name on that story.
    std::shared_ptr<TestFigure> AddEntryFigure(const GS::UniString& element, short story, long long area, int itemNo,
                                               COperatorTable::OPERATOR op = COperatorTable::OPERATOR_PLUS)
    {
        CSumetraParam& p = Param();
        auto figure = std::make_shared<TestFigure>(&p, ++p.m_area1Counter, CItemType1Table::MARK_CIRCLE,
                                                   CItemType2Table::STYLE_NUMBER, itemNo);
        figure->area = area;
        figure->m_object.head.floorInd = story;
        figure->m_object.head.guid = AddLine(0.0, 0.0, 1.0, static_cast<double>(itemNo + 1), 1, story);
        CArea1ObjectArray& figures = p.m_floors.Search(story)->m_figures;
        figures.push_back(figure);
        figures.SetSortIndex();
        const CAreaTree* node = NodeNamed(element);
        auto* target = node != nullptr ? dynamic_cast<CArea2Object*>(p.GetAreaObject(node->m_code)) : nullptr;
        EXPECT_NE(target, nullptr) << element.ToCStr(CC_UTF8).ToString();
        if (target != nullptr) {
            CArea2ObjectFloor* record = target->m_floors.SearchFloor(story);
            record->m_mode = CArea2ObjectFloor::MODE_AREA1;
            record->m_list.emplace_back(figure, op);
        }
        return figure;
    }

    // The GUIDs the plan has selected.
    static std::vector<API_Guid> PlanSelection()
    {
        API_SelectionInfo info = {};
        GS::Array<API_Neig> neigs;
        ACAPI_Selection_Get(&info, &neigs, false);
        std::vector<API_Guid> guids;
        for (GS::UIndex i = 0; i < neigs.GetSize(); ++i) guids.push_back(neigs[i].guid);
        return guids;
    }

private:
    static void AppendLines(short id, Int32 item, int depth, std::vector<GS::UniString>& lines)
    {
        for (; item != DG_TVI_NONE; item = DGTreeViewGetItem(id, TreePaletteItem::Tree, item, DG_TVG_NEXT)) {
            lines.push_back(GS::UniString(std::string(static_cast<std::size_t>(2 * depth), ' '), CC_UTF8) +
                            DGTreeViewGetItemText(id, TreePaletteItem::Tree, item));
            AppendLines(id, DGTreeViewGetItem(id, TreePaletteItem::Tree, item, DG_TVG_CHILD), depth + 1, lines);
        }
    }

    static void FindItems(short id, Int32 item, const GS::UniString& name, std::vector<Int32>& found)
    {
        for (; item != DG_TVI_NONE; item = DGTreeViewGetItem(id, TreePaletteItem::Tree, item, DG_TVG_NEXT)) {
            if (NameOf(id, item) == name) found.push_back(item);
            FindItems(id, DGTreeViewGetItem(id, TreePaletteItem::Tree, item, DG_TVG_CHILD), name, found);
        }
    }

    CAreaTree* FindNode(CAreaTree& node, const GS::UniString& name)
    {
        const CAreaObject* object = Param().GetAreaObject(node.m_code);
        if (object != nullptr && object->m_names.m_name == name) return &node;
        for (CAreaTree& child : node.m_children) {
            if (CAreaTree* found = FindNode(child, name)) return found;
        }
        return nullptr;
    }
};
