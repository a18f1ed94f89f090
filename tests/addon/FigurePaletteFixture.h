#pragma once

// The area-figure palette as the user reaches it: the figure tests' project (the add-on's library, the stories
// 1階 (0, current) and 2階 (1)), the main palette opened from the menu and its item 11 pressed. After Open, P()
// is the palette's project data with lengths rounded half up to whole millimetres and π 3.14; drawings answer
// the point input from the queue (HostInput). The list's rows read as the user sees them.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "CDGDlgCore.h"
#include "CSumetraFunc1.h"
#include "CSumetraFunc1Ids.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "SubPaletteFixture.h"
#include "HostEvents.hpp"
#include "HostInput.hpp"

class FigurePaletteFixture : public SubPaletteFixture {
protected:
    using Rows = std::vector<std::string>;

    // Opens the main palette and from it the area-figure palette; the latter's dialog id.
    short Open()
    {
        main.OpenPalette();
        EXPECT_TRUE(main.IsOn());
        mainId = main.GetDialId();
        DGTest::Click(mainId, MainPaletteItem::AreaFigures);
        id = DGTest::FindModeless(SumetraIds::AreaFigurePalette);
        EXPECT_NE(id, 0);
        CRoundTypeParam& set = P().m_env.m_roundSets[0];
        set.lengthRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3);
        set.angleRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 2);
        set.paiCode = 1;
        undoFrom = HostEvents::UndoCommands().size();
        return id;
    }

    // Closes the palettes and removes every object from the plan, for the next case of a table.
    void Reset()
    {
        main.ClosePalette();
        GS::Array<API_Guid> objects;
        for (const API_Guid& guid : Objects()) objects.Push(guid);
        ACAPI_Element_Delete(objects);
    }

    CSumetraParam& P() { return main.Param(); }
    CSumetraFunc1& Palette() const
    {
        return *static_cast<CSumetraFunc1*>(main.GetSubPalette(CSumetraPalette::Sub::AreaFigures));
    }
    CArea1ObjectArray& FiguresOf(short story) { return P().m_floors.Search(story)->m_figures; }

    // Queues the clicks (x, y pairs) and a cancel, and presses the creation button; the command's result as the
    // palette reports it (none).
    void Draw(short item, std::initializer_list<std::pair<double, double>> clicks)
    {
        for (const auto& [x, y] : clicks) HostInput::Click(x, y);
        HostInput::Cancel();
        DGTest::Click(id, item);
    }

    // The rows of the figure list: 記号|番号|記号番号|計算式|面積|端数処理|端数処理後面積|自動区画|改行.
    Rows ListRows() const
    {
        Rows rows;
        for (short row = 1; row <= DGListGetItemCount(id, Func1Item::List); ++row) {
            std::string text;
            for (short column = Func1Column::Mark; column <= Func1Column::AutoCr; ++column) {
                if (column > 1) text += "|";
                text += DGListGetTabItemText(id, Func1Item::List, row, column).ToCStr(CC_UTF8).Get();
            }
            rows.push_back(text);
        }
        return rows;
    }
    // The 記号番号 of every row.
    Rows Marks() const
    {
        Rows marks;
        for (short row = 1; row <= DGListGetItemCount(id, Func1Item::List); ++row) {
            marks.push_back(DGListGetTabItemText(id, Func1Item::List, row, Func1Column::MarkNo).ToCStr(CC_UTF8).Get());
        }
        return marks;
    }
    std::vector<short> SelectedRows() const
    {
        std::vector<short> rows(static_cast<std::size_t>(DGListGetSelCount(id, Func1Item::List)));
        DGListGetSelItems(id, Func1Item::List, rows.data(), static_cast<short>(rows.size()));
        return rows;
    }
    std::string ItemText(short item) const { return DGGetItemText(id, item).ToCStr(CC_UTF8).Get(); }
    void Select(const std::vector<short>& rows) const { DGTest::SelectListRows(id, Func1Item::List, rows); }
    // The item laid over a column's cell now (0 none).
    short EditorOn(short column) const { return DGListGetDialItemOnTabField(id, Func1Item::List, column); }

    // The figure listed with the mark and number text ("○1") on the current story; null when none is.
    CArea1ObjectPtr Figure(const std::string& markNo) const
    {
        const Rows marks = Marks();
        for (std::size_t k = 0; k < marks.size(); ++k) {
            if (marks[k] == markNo) return Palette().FigureOfRow(id, static_cast<short>(k + 1));
        }
        return nullptr;
    }
    // Rectangles 1 m high of the widths, side by side from x = 0, drawn with one press of the button.
    void DrawRects(const std::vector<double>& widths)
    {
        double x = 0.0;
        for (const double width : widths) {
            HostInput::Click(x, 0.0);
            HostInput::Click(x + width, 1.0);
            x += width + 1.0;
        }
        HostInput::Cancel();
        DGTest::Click(id, Func1Item::Rect);
    }

    // The undoable commands since Open or the last call: title and result.
    std::vector<std::pair<std::string, GSErrCode>> TakeUndo()
    {
        std::vector<std::pair<std::string, GSErrCode>> commands;
        const auto& all = HostEvents::UndoCommands();
        for (std::size_t i = undoFrom; i < all.size(); ++i) {
            commands.emplace_back(all[i].title.ToCStr(CC_UTF8).Get(), all[i].result);
        }
        undoFrom = all.size();
        return commands;
    }

    short mainId = 0;
    short id = 0;
    std::size_t undoFrom = 0;
};
