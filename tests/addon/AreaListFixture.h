#pragma once

// The calculation-tree palette on the tree 本館 (建物 over the folder 専有部 with the elements 住戸A and 住戸B,
// and the element 共用部), with helpers that read the lists' cells by their headers and edit them as the user
// does.

#include <string>
#include <vector>

#include "CDGDlgCore.h"
#include "TreePaletteFixture.h"

class AreaListFixture : public TreePaletteFixture {
protected:
    using Row = std::vector<std::string>;

    void SetUp() override
    {
        TreePaletteFixture::SetUp();
        StoreProject([](CSumetraParam& p) {
            const int tree = AddTree(p, u"本館");
            p.m_currentTree = tree;
            const int top = p.m_mainTree.Search(tree)->m_children.front().m_code;
            const CRoundTypeItem rule(CRoundTypeTable::ROUND_DOWN, 2);
            const int folder = AddFolder(p, u"専有部");
            p.m_mainTree.Insert2(top, folder, rule, rule);
            for (const char16_t* name : {u"住戸A", u"住戸B", u"共用部"}) {
                const int code = ++p.m_itemCounter;
                p.m_area2.emplace_back(&p, CAreaNameArray(name), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                       CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                       CItemType2Table::STYLE_NUMBER, -1, -1);
                p.m_mainTree.Insert2(name == std::u16string_view(u"共用部") ? top : folder, -code, rule, rule);
            }
            p.m_mainTree.Search(tree)->SetItemNo(&p);
            p.m_refTree = p.m_mainTree;
        });
    }

    // Opens the palette with the list of the radio shown.
    short OpenWith(short radio)
    {
        const short id = OpenTree();
        if (id != 0) DGTest::Click(id, radio);
        return id;
    }

    static std::string Utf8(const GS::UniString& text) { return text.ToCStr(CC_UTF8).ToString(); }

    // The header texts of a list, the closing column included.
    static Row Headers(short id, short list)
    {
        Row headers;
        for (short k = 1; k <= DGListGetHeaderItemCount(id, list); ++k) {
            headers.push_back(Utf8(DGListGetHeaderItemText(id, list, k)));
        }
        return headers;
    }

    // The column (from 1) of a header text; 0 when none.
    static short Column(short id, short list, const char* header)
    {
        const Row headers = Headers(id, list);
        for (std::size_t k = 0; k < headers.size(); ++k) {
            if (headers[k] == header) return static_cast<short>(k + 1);
        }
        return 0;
    }

    static std::string Cell(short id, short list, short row, const char* header)
    {
        return Utf8(DGListGetTabItemText(id, list, row, Column(id, list, header)));
    }

    // The texts of one column over every row.
    static Row ColumnTexts(short id, short list, const char* header)
    {
        Row texts;
        for (short row = 1; row <= DGListGetItemCount(id, list); ++row) texts.push_back(Cell(id, list, row, header));
        return texts;
    }

    // The row whose first column of the header shows the text; 0 when none.
    static short RowOf(short id, short list, const char* header, const char* text)
    {
        for (short row = 1; row <= DGListGetItemCount(id, list); ++row) {
            if (Cell(id, list, row, header) == text) return row;
        }
        return 0;
    }

    // Chooses the entry of the value in a cell editor's pop-up, as the user does.
    static void Choose(short id, short popUp, long long value)
    {
        DGTest::SetValue(id, popUp, CDGDlgCore::PopUpSearchIndex(id, popUp, value));
    }

    CAreaObject* Object(const char16_t* name) { return Param().GetAreaObject(NodeNamed(name)->m_code); }
    CArea2Object* Element(const char16_t* name) { return dynamic_cast<CArea2Object*>(Object(name)); }
    CArea2ObjectFloor* Record(const char16_t* name, short story = 0)
    {
        return Element(name)->m_floors.SearchFloor(story);
    }
};
