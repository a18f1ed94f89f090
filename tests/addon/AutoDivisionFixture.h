#pragma once

// The automatic-division palette opened as a user opens it: the main palette from the menu on a project of two
// stories 1階 (0, current) and 2階 (1), then its item 10. Zones, fills and polylines are placed as the plan holds
// them; the palette's dialogs are answered by scripts. An unexpected alert or dialog fails the test.

#include <functional>
#include <string>
#include <vector>

#include "../gscommon/HostPolygonShapes.h"
#include "CAreaCircle.h"
#include "CSumetraFunc3.h"
#include "CSumetraFunc3Ids.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "CDlgAutoAreaCreate.h"
#include "CDlgAutoAreaRelease.h"
#include "SubPaletteFixture.h"
#include "HostAttributes.hpp"

inline Contour Box(double x0, double y0, double x1, double y1)
{
    return Contour{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {}};
}

class AutoDivisionFixture : public SubPaletteFixture {
protected:
    using Row = std::vector<GS::UniString>;
    using DialogScript = std::function<void(short)>;

    // The main palette opened and item 10 pressed: the palette's dialog id (0 when it did not open).
    short Open()
    {
        main.OpenPalette();
        if (!main.IsOn()) return 0;
        DGTest::Click(main.GetDialId(), MainPaletteItem::AutoDivision);
        return Palette() != nullptr && Palette()->IsOn() ? Palette()->GetDialId() : 0;
    }

    // The user makes another story current; the host tells the main palette.
    void GoToStory(short story)
    {
        HostProject::SetCurrentStory(story);
        main.ProjectionNotification(APINotify_ChangeFloor);
    }

    CSumetraFunc3* Palette()
    {
        return dynamic_cast<CSumetraFunc3*>(main.GetSubPalette(CSumetraPalette::Sub::AutoDivision));
    }
    CSumetraParam& Project() { return main.Param(); }
    CFloorParam& Floor(short story) { return *Project().m_floors.Search(story); }

    // A zone of the plan with its room name and zone category (an attribute index, 0 none).
    static API_Guid AddZone(const char16_t* name, short story, const std::vector<Contour>& contours,
                            short category = 0)
    {
        API_Element element = {};
        element.header.typeID = API_ZoneID;
        element.header.layer = 1;
        element.header.floorInd = story;
        const std::u16string text(name);
        std::copy(text.begin(), text.end(), element.zone.roomName);
        element.zone.catInd = category;
        return HostElements::Add(element, PolygonMemo(contours));
    }
    static API_Guid AddElement(API_ElemTypeID type, short story, const std::vector<Contour>& contours)
    {
        API_Element element = {};
        element.header.typeID = type;
        element.header.layer = 1;
        element.header.floorInd = story;
        return HostElements::Add(element, PolygonMemo(contours));
    }

    // The user selects the elements on the plan; the host tells the palettes.
    static void SelectOnPlan(const std::vector<API_Guid>& guids)
    {
        ACAPI_Element_DeselectAll();
        GS::Array<API_Neig> neigs;
        for (const API_Guid& guid : guids) {
            API_Neig neig = {};
            neig.guid = guid;
            neigs.Push(neig);
        }
        if (!neigs.IsEmpty()) {
            ASSERT_EQ(ACAPI_Element_Select(neigs, true), NoError);
        }
        HostEvents::PostSelectionChange();
    }

    // Item 2 with the creation dialog answered by the script (OK by default).
    void CreateAreas(short id, const DialogScript& script = nullptr)
    {
        DGTest::ExpectModal(CDlgAutoAreaCreate::ResId, [script](short dialId) {
            if (script) script(dialId);
            DGTest::Click(dialId, DG_OK);
        });
        DGTest::Click(id, AutoDivisionItem::Create);
    }
    // The dialog's cut type and openings set, then OK.
    static DialogScript Cut(short radio, bool openings = true)
    {
        return [radio, openings](short dialId) {
            DGTest::SetValue(dialId, radio, 1);
            DGTest::SetValue(dialId, CDlgAutoAreaCreate::ItemOpenings, openings ? 1 : 0);
        };
    }
    // The palette opened and the automatic areas of the sources made, the creation dialog answered by the
    // script (OK by default); the palette's dialog id.
    short OpenAndDivide(const std::vector<API_Guid>& sources, const DialogScript& script = nullptr)
    {
        const short id = Open();
        EXPECT_NE(id, 0);
        SelectOnPlan(sources);
        CreateAreas(id, script);
        return id;
    }

    // Item 3 with the release dialog's check box given.
    void ReleaseAreas(short id, bool deleteFigures)
    {
        DGTest::ExpectModal(CDlgAutoAreaRelease::ResId, [deleteFigures](short dialId) {
            DGTest::SetValue(dialId, CDlgAutoAreaRelease::ItemDeleteFigures, deleteFigures ? 1 : 0);
            DGTest::Click(dialId, DG_OK);
        });
        DGTest::Click(id, AutoDivisionItem::Delete);
    }

    // The entry of a pop-up with the text; 0 when none has it.
    static short EntryOf(short dialId, short item, const char16_t* text)
    {
        for (short pos = 1; pos <= DGPopUpGetItemCount(dialId, item); ++pos) {
            if (DGPopUpGetItemText(dialId, item, pos) == GS::UniString(text)) return pos;
        }
        return 0;
    }

    static std::vector<Row> Rows(short id)
    {
        std::vector<Row> rows;
        for (short row = 1; row <= DGListGetItemCount(id, AutoDivisionItem::List); ++row) {
            Row cells;
            for (short tab = 1; tab <= 4; ++tab) cells.push_back(DGListGetTabItemText(id, AutoDivisionItem::List, row, tab));
            rows.push_back(cells);
        }
        return rows;
    }
    static std::vector<short> SelectedRows(short id)
    {
        std::vector<short> rows;
        for (short row = 1; row <= DGListGetItemCount(id, AutoDivisionItem::List); ++row) {
            if (DGListGetSelected(id, AutoDivisionItem::List, row) == row) rows.push_back(row);
        }
        return rows;
    }

    // The figures divided from the source, on its story.
    CArea1ObjectPtrArray FiguresOf(const API_Guid& source, short story = 0)
    {
        CArea1ObjectPtrArray figures;
        const GS::Guid guid = APIGuid2GSGuid(source);
        for (const CArea1ObjectPtr& figure : Floor(story).m_figures) {
            if (figure->m_autoArea.m_guid == guid) figures.push_back(figure);
        }
        return figures;
    }
    // The figures' areas summed with their operators, in m².
    double SignedSum(const CArea1ObjectPtrArray& figures)
    {
        double sum = 0.0;
        for (const CArea1ObjectPtr& f : figures) {
            const double area = static_cast<double>(f->GetOrgArea(&Project())) / 1e8;
            sum += f->m_autoArea.m_operator == COperatorTable::OPERATOR_MINUS ? -area : area;
        }
        return sum;
    }
    // The mark and number as the figure's object shows them on the plan.
    static std::string Shown(const CArea1Object& figure)
    {
        const GS::UniString text = Text(figure.m_object.head.guid, "area_symbol_fig") +
                                   Text(figure.m_object.head.guid, "area_symbol_str");
        return text.ToCStr(CC_UTF8).Get();
    }
    static std::vector<std::string> UndoTitlesSince(std::size_t from)
    {
        std::vector<std::string> titles;
        const auto& commands = HostEvents::UndoCommands();
        for (std::size_t k = from; k < commands.size(); ++k) {
            if (commands[k].depth == 0) titles.push_back(commands[k].title.ToCStr(CC_UTF8).Get());
        }
        return titles;
    }
};
