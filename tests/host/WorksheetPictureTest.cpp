// A worksheet as `show worksheet` prints and draws it: its lines, texts, figure copies and area schedules in
// creation order, and a well-formed picture of them.
#include "HostFixture.h"
#include "PartObjects.h"
#include "WorksheetPicture.h"

#include <expat.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The elements of the picture by the id of the group around them, and whether it parsed.
struct Groups {
    bool wellFormed = false;
    std::map<std::string, int> elements;
};

struct State {
    Groups* groups;
    std::string group;
};

void Start(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& state = *static_cast<State*>(data);
    const std::string element = name;
    for (int k = 0; attributes[k] != nullptr; k += 2) {
        if (element == "g" && std::string(attributes[k]) == "id") state.group = attributes[k + 1];
    }
    if (element != "g" && element != "svg") ++state.groups->elements[state.group];
}

void End(void*, const XML_Char*) {}

Groups Parse(const std::string& svg)
{
    Groups groups;
    State state{&groups, ""};
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, &Start, &End);
    groups.wellFormed = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return groups;
}

class WorksheetPictureTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        LoadAddOnLibrary();
        sheet = HostDatabases::Add(APIWind_WorksheetID, GS::UniString(u"面積計算 1階"), GS::UniString(u"求積図"));
        ASSERT_TRUE(HostDatabases::SetCurrent(sheet));
    }

    // A placed object of the part with the texts and numbers of its parameters (cells of an array in order).
    static void Place(const char16_t* part, API_Coord pos, double a, double b,
                      const std::map<std::string, std::vector<std::string>>& texts,
                      const std::map<std::string, std::vector<double>>& numbers)
    {
        API_ObjectType placement = {};
        placement.pos = pos;
        placement.xRatio = a;
        placement.yRatio = b;
        const API_Guid placed = PlacePart(GS::UniString(part), placement, [&](HostLibParam& param) {
            const std::size_t cells = param.isArray ? static_cast<std::size_t>(param.dim1 * param.dim2) : 1;
            if (const auto text = texts.find(param.name); text != texts.end()) {
                param.texts.resize(std::max(cells, text->second.size()));
                for (std::size_t i = 0; i < text->second.size(); ++i) {
                    param.texts[i] = GS::UniString(text->second[i].c_str(), CC_UTF8);
                }
            }
            if (const auto number = numbers.find(param.name); number != numbers.end()) {
                param.numbers.resize(std::max(cells, number->second.size()));
                std::copy(number->second.begin(), number->second.end(), param.numbers.begin());
            }
        });
        ASSERT_FALSE(IsNullGuid(placed));
    }

    API_DatabaseInfo sheet = {};
};

TEST_F(WorksheetPictureTest, TheElementsShowInCreationOrderAndThePictureDrawsEachOfThem)
{
    AddLine(-7.5, 1, 0, 1);
    API_Element text = {};
    text.header.typeID = API_TextID;
    text.header.layer = 1;
    text.text.loc = {0.0, -3.5};
    text.text.anchor = APIAnc_RM;
    text.text.size = 5.0;
    HostMemo content;
    content.hasText = true;
    content.text = GS::UniString(u"合計").ToCStr(CC_Default).Get();
    HostElements::Add(text, content);
    Place(u"OrvekSoftwareAreaRect", {1.0, 2.0}, 3.0, 2.0, {{"area_symbol_fig", {"○"}}, {"area_symbol_str", {"1"}}}, {});
    // A schedule of two rows, the second with a formula of two lines typed by hand, and its total.
    Place(u"OrvekSoftwareAreaSchedule", {4.5, 6.0}, 1.0, 1.0,
          {{"type", {"求積表"}},
           {"matrix_heder_text", {"記号", "計算式", "面積"}},
           {"matrix_title", {"1階床"}},
           {"matrix_title_mark1", {"◇"}},
           {"matrix_title_mark2", {"1"}},
           {"matrix_area", {"○", "1", "3.000×2.000", "6.00", "", "", "A#+B", "2.50"}},
           {"total_val_text", {"8.50"}}},
          {{"matrix_rowcnt", {2}}, {"matrix_freeinput", {0, 1}}, {"total_show", {1}}});
    HostDatabases::SetCurrent(HostDatabases::FloorPlan());

    WorksheetPicture picture;
    std::vector<std::string> names;
    ASSERT_TRUE(WorksheetOf("面積計算 1階", &picture, &names));
    EXPECT_EQ(picture.lines, (std::vector<std::string>{"line -7.5,1 0,1", "text \"合計\" at 0,-3.5 right-middle",
                                                       "figure ○1 OrvekSoftwareAreaRect at 1,2",
                                                       "schedule at 4.5,6: 求積表 \"1階床\" ◇1",
                                                       "  | ○ | 1 | 3.000×2.000 | 6.00 |", "  |  |  | A#+B | 2.50 | typed",
                                                       "  total: 合計 8.50"}));
    // The current database is the one before.
    EXPECT_EQ(HostDatabases::Current().typeID, APIWind_FloorPlanID);
    const Groups groups = Parse(picture.svg);
    ASSERT_TRUE(groups.wellFormed) << picture.svg;
    EXPECT_EQ(groups.elements.at("lines"), 1);
    EXPECT_EQ(groups.elements.at("texts"), 1);
    EXPECT_EQ(groups.elements.at("figures"), 1);
    EXPECT_EQ(groups.elements.at("marks"), 1);
    // The schedule's box: its rules (top, below the header, each row and the total, then four columns) and texts
    // (title, three headers, the first row's mark, formula and area, the second row's two formula lines and area,
    // the total's label and value).
    EXPECT_EQ(groups.elements.at("schedules"), 5 + 4);
    EXPECT_EQ(groups.elements.at("schedule-texts"), 1 + 3 + 3 + 3 + 2);
}

TEST_F(WorksheetPictureTest, AnUnknownWorksheetNamesTheProjectsSheets)
{
    HostDatabases::Add(APIWind_WorksheetID, GS::UniString(u"面積計算 建物面積表"));
    WorksheetPicture picture;
    std::vector<std::string> names;
    EXPECT_FALSE(WorksheetOf("面積計算 3階", &picture, &names));
    EXPECT_EQ(names, (std::vector<std::string>{"面積計算 1階", "面積計算 建物面積表"}));
}

} // namespace
