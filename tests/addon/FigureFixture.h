#pragma once

// A project for figure tests (an unexpected alert fails the test): the add-on's built-in library loaded, two stories (floors 0 and 1), the figure
// layer 1, and the rounding set of the settings with lengths rounded half up to whole millimetres and π from
// the row 314/100. Figures are drawn as the area-figure palette draws them: inside the undoable command
// "スメトラ[求積図形作成]" a pass of point input, the next figure code and number, Create and, when that succeeds,
// the figure appended to its floor and ChangeParam(param, true).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "CArea1Object.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "UniStringPrint.h"

class FigureFixture : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        LoadAddOnLibrary();
        HostProject::SetStories(0, {0.0, 3.0}, {u"1F", u"2F"});
        for (short story : {0, 1}) {
            CFloorParam floor;
            floor.m_story = story;
            param.m_floors.push_back(floor);
        }
        param.m_env.m_layer = 1;
        RoundingSet().lengthRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3);
        RoundingSet().angleRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 2);
        RoundingSet().paiCode = 1;
    }

    // The rounding set in force (no tree item is current: the container's set).
    CRoundTypeParam& RoundingSet() { return param.m_env.m_roundSets[0]; }

    CArea1ObjectArray& Figures(short story) { return param.m_floors.Search(story)->m_figures; }

    // One pass of the palette's creation command with the trace's input; the command's result.
    template <class Figure, class Trace>
    int Draw(std::shared_ptr<Figure>* made = nullptr)
    {
        return ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[求積図形作成]"), [&]() -> GSErrCode {
            Trace trace;
            if (const int err = trace.Trace()) return err;
            const short story = CGSUtil::GetActStory();
            CArea1ObjectArray& figures = Figures(story);
            const int number = figures.GetStartNo(&param, param.m_newMark, param.m_newStyle, 0);
            auto figure = std::make_shared<Figure>(&param, param.m_area1Counter + 1, param.m_newMark,
                                                   param.m_newStyle, number);
            if (const int err = figure->Create(&param, trace, story)) return err;
            param.m_area1Counter = figure->m_code;
            figures.push_back(figure);
            figures.SetSortIndex();
            if (made != nullptr) *made = figure;
            return figure->ChangeParam(&param, true);
        });
    }

    // The parameters of a placed object.
    static double Number(const API_Guid& guid, const char* name)
    {
        const HostLibParam* p = HostLibrary::ElementParam(guid, name);
        EXPECT_NE(p, nullptr) << name;
        return p != nullptr && !p->numbers.empty() ? p->numbers[0] : std::nan("");
    }
    static GS::UniString Text(const API_Guid& guid, const char* name)
    {
        const HostLibParam* p = HostLibrary::ElementParam(guid, name);
        EXPECT_NE(p, nullptr) << name;
        return p != nullptr && !p->texts.empty() ? p->texts[0] : GS::UniString(u"(none)");
    }
    // Changes a parameter of a placed object as the user does in its settings.
    static void EditParam(const API_Guid& guid, const char* name, double number, const GS::UniString* text = nullptr)
    {
        API_ParamOwnerType owner = {};
        owner.guid = guid;
        owner.typeID = API_ObjectID;
        ASSERT_EQ(ACAPI_Goodies(APIAny_OpenParametersID, &owner), NoError);
        API_ChangeParamType change = {};
        std::snprintf(change.name, sizeof(change.name), "%s", name);
        change.realValue = number;
        std::u16string units = text != nullptr ? text->ToU16String() : std::u16string();
        if (text != nullptr) change.uStrValue = reinterpret_cast<GS::uchar_t*>(units.data());
        EXPECT_EQ(ACAPI_Goodies(APIAny_ChangeAParameterID, &change), NoError);
        API_GetParamsType params = {};
        EXPECT_EQ(ACAPI_Goodies(APIAny_GetActParametersID, &params), NoError);
        ACAPI_Goodies(APIAny_CloseParametersID);
        API_Element element = {};
        element.header.guid = guid;
        ASSERT_EQ(ACAPI_Element_Get(&element), NoError);
        API_Element mask = {};
        ACAPI_ELEMENT_MASK_CLEAR(mask);
        API_ElementMemo memo = {};
        memo.params = params.params;
        EXPECT_EQ(ACAPI_Element_Change(&element, &mask, &memo, APIMemoMask_AddPars, true), NoError);
        ACAPI_DisposeAddParHdl(&params.params);
    }
    static void EditText(const API_Guid& guid, const char* name, const GS::UniString& text)
    {
        EditParam(guid, name, 0.0, &text);
    }
    // Moves, turns or resizes a placed object as the user does on the plan.
    static void EditObject(const API_Guid& guid, const std::function<void(API_ObjectType&)>& edit)
    {
        API_Element element = {};
        element.header.guid = guid;
        ASSERT_EQ(ACAPI_Element_Get(&element), NoError);
        edit(element.object);
        API_Element mask = {};
        ACAPI_ELEMENT_MASK_SETFULL(mask);
        ASSERT_EQ(ACAPI_Element_Change(&element, &mask, nullptr, 0, true), NoError);
    }
    static API_ObjectType Record(const API_Guid& guid) { return HostElements::Record(guid)->object; }
    static std::vector<API_Guid> Objects() { return HostElements::List(API_ObjectID); }

    // Independent of the add-on's rounding: a length in metres rounded half up to whole millimetres, in tenths
    // of a millimetre; its text in metres with three decimals, and in millimetres.
    static long long Mm(double metres) { return static_cast<long long>(std::floor(metres * 1000.0 + 0.5)) * 10; }
    static GS::UniString ListText(long long tenths)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%lld.%03lld", tenths / 10000, (tenths % 10000) / 10);
        return GS::UniString(text);
    }
    static GS::UniString CadText(long long tenths) { return GS::UniString(std::to_string(tenths / 10)); }

    CSumetraParam param;
};
