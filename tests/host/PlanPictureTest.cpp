// The SVG picture of a story: parsed as XML, its zones and figures drawn from the placed objects.
#include "HostFixture.h"
#include "PartObjects.h"
#include "PlanPicture.h"

#include <expat.h>

#include <cmath>
#include <map>

namespace {

// What the parser saw: paths and texts by the id of the group around them.
struct Picture {
    // Stays false until the parser has accepted the whole document, so a test asserts it before
    // trusting the collected paths and texts.
    bool wellFormed = false;
    std::string root;
    std::map<std::string, std::vector<std::string>> paths;
    std::map<std::string, std::vector<std::string>> texts;
};

struct ParseState {
    Picture* picture;
    // Holds the id of the last g element that had one; closing a g does not reset it, so nesting
    // is not tracked.
    std::string group;
    std::string text;
    bool inText = false;
};

void Start(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& state = *static_cast<ParseState*>(data);
    const std::string element = name;
    if (state.picture->root.empty()) state.picture->root = element;
    // Expat passes attributes as alternating names and values ended by a null pointer, hence the
    // step of two.
    for (int k = 0; attributes[k] != nullptr; k += 2) {
        const std::string key = attributes[k];
        if (element == "g" && key == "id") state.group = attributes[k + 1];
        if (element == "path" && key == "d") state.picture->paths[state.group].push_back(attributes[k + 1]);
    }
    if (element == "text") {
        state.inText = true;
        state.text.clear();
    }
}

void End(void* data, const XML_Char* name)
{
    auto& state = *static_cast<ParseState*>(data);
    if (std::string(name) == "text") {
        state.picture->texts[state.group].push_back(state.text);
        state.inText = false;
    }
}

void Characters(void* data, const XML_Char* s, int length)
{
    auto& state = *static_cast<ParseState*>(data);
    // Expat may hand over one text in several pieces, for instance around an entity such as &amp;,
    // so the pieces are appended here and stored only at the closing tag.
    if (state.inText) state.text.append(s, static_cast<std::size_t>(length));
}

Picture Parse(const std::string& svg)
{
    Picture picture;
    // The state points at the local picture and the parser at the state, so both have to outlive
    // the XML_Parse call.
    ParseState state{&picture, "", "", false};
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, &Start, &End);
    XML_SetCharacterDataHandler(parser, &Characters);
    // The final 1 marks this as the last piece of input, so an element left open counts as an
    // error. After an error the picture keeps what was collected up to that point.
    picture.wellFormed = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return picture;
}

class PlanPictureTest : public HostFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the library is loaded; PlacePart finds parts by name
        // and needs them there.
        HostFixture::SetUp();
        LoadAddOnLibrary();
    }

    // A figure object of the part with its position, rotation, sizes and parameters.
    static void Figure(const char* part, API_Coord pos, double angle, double a, double b,
                       const std::map<std::string, double>& numbers, const char* number, short floor = 0)
    {
        API_ObjectType placement = {};
        placement.head.floorInd = floor;
        placement.pos = pos;
        placement.angle = angle;
        placement.xRatio = a;
        placement.yRatio = b;
        const API_Guid placed = PlacePart(GS::UniString(part, CC_UTF8), placement, [&](HostLibParam& param) {
            const auto found = numbers.find(param.name);
            // Only parameters named in the map are replaced and the others keep the part's
            // defaults. A name the part lacks changes nothing.
            if (found != numbers.end()) param.numbers.assign(1, found->second);
            if (param.name == "area_symbol_fig") param.texts.assign(1, GS::UniString(u"○"));
            if (param.name == "area_symbol_str") param.texts.assign(1, GS::UniString(number, CC_UTF8));
        });
        // A fatal assertion returns from Figure only, so the calling test goes on after a part is
        // not found.
        ASSERT_FALSE(IsNullGuid(placed)) << part;
    }
};

TEST_F(PlanPictureTest, FiguresAreDrawnFromTheirObjectsAndZonesBelowThem)
{
    const double pi = 3.14159265358979323846;
    Figure("OrvekSoftwareAreaRect", {1, 1}, 0, 2, 1, {}, "1");
    Figure("OrvekSoftwareAreaTriangle", {0, 0}, pi / 2, 2, 1, {{"dx", 0.5}}, "2");
    Figure("OrvekSoftwareAreaTrapezoid", {5, 0}, 0, 4, 2, {{"dx", 1}, {"dx2", 3}}, "3");
    Figure("OrvekSoftwareAreaCircle", {10, 10}, 0, 1, 1, {{"ArcRadius", 1}}, "4");
    Figure("OrvekSoftwareAreaEllipse", {0, 10}, 0, 1, 1, {{"ArcRadiusX", 2}, {"ArcRadiusY", 1}}, "5");
    Figure("OrvekSoftwareAreaArcOrigo", {0, -5}, 0, 1, 1, {{"ArcRadius", 2}, {"ArcAngle", pi / 2}}, "6");
    Figure("OrvekSoftwareAreaArc", {5, -5}, pi / 2, 1, 1, {{"ArcRadius", 1}, {"ArcAngle", pi / 2}}, "7");
    Figure("OrvekSoftwareAreaArc3Point", {0, -10}, 0, 1, 1,
           {{"x3", 0}, {"y3", 0}, {"x1", 4}, {"y1", 0}, {"x2", 2}, {"y2", 2}}, "8");
    // Repeats the first figure's place and sizes under another number: overlapping figures must
    // both be drawn.
    Figure("OrvekSoftwareAreaRect", {1, 1}, 0, 2, 1, {}, "9");
    // A figure of another story and an object of no figure part are left out.
    HostProject::SetStories(0, {0.0, 3.0}, {u"1階", u"2階"});
    Figure("OrvekSoftwareAreaRect", {0, 0}, 0, 3, 3, {}, "10", 1);
    const Int32 schedule = [] {
        for (Int32 k = 1; k <= HostLibrary::Count(); ++k) {
            if (HostLibrary::Part(k)->name == GS::UniString(u"OrvekSoftwareAreaSchedule")) return k;
        }
        // Library indexes start at 1, so 0 stands for a part that was not found.
        return 0;
    }();
    API_Element other = {};
    other.header.typeID = API_ObjectID;
    other.header.layer = 1;
    other.object.libInd = schedule;
    HostElements::Add(other);

    API_Element zone = {};
    zone.header.typeID = API_ZoneID;
    zone.header.layer = 1;
    // The name holds markup characters that must be escaped to parse. No terminator is copied; the
    // zeroed element supplies it.
    std::copy_n(u"A&B<1>", 6, zone.zone.roomName);
    HostMemo memo = HostMemo::Polygon({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {{2, 3, pi}});
    for (const API_Coord c : {API_Coord{1, 1}, API_Coord{2, 1}, API_Coord{2, 2}, API_Coord{1, 1}}) memo.coords.push_back(c);
    // Each contour ends at the index in pends, here that of the hole's last point, which repeats
    // its first.
    memo.pends.push_back(static_cast<Int32>(memo.coords.size() - 1));
    HostElements::Add(zone, memo);

    const Picture picture = Parse(PlanSvg(0, "1階"));
    ASSERT_TRUE(picture.wellFormed);
    EXPECT_EQ(picture.root, "svg");
    // Plan units become 100 picture units with y negated, so (6, 4) gives 600 -400. The half
    // circle from (6, 0) to (6, 4) has half the chord as radius, 200. Z replaces the repeated
    // closing point of each contour.
    EXPECT_EQ(picture.paths.at("zones"),
              std::vector<std::string>{"M0 0 L600 0 A200 200 0 0 0 600 -400 L0 -400 Z M100 -100 L200 -100 L200 -200 Z"});
    EXPECT_EQ(picture.texts.at("rooms"), std::vector<std::string>{"A&B<1>"});
    // Paths come in the order of placement. The triangle's local corners (0, 0), (2, 0) and (0.5,
    // 1) turn by 90 degrees to (0, 0), (0, 2) and (-1, 0.5), giving 0 -200 and -100 -50. The sixth
    // path closes along the chord, while the seventh starts at the centre and is a sector.
    EXPECT_EQ(picture.paths.at("figures"), (std::vector<std::string>{
                                               "M100 -100 L300 -100 L300 -200 L100 -200 Z",
                                               "M0 0 L0 -200 L-100 -50 Z",
                                               "M500 0 L900 0 L800 -200 L600 -200 Z",
                                               "M1100 -1000 A100 100 0 0 0 900 -1000 A100 100 0 0 0 1100 -1000 Z",
                                               "M200 -1000 A200 100 0 0 1 -200 -1000 A200 100 0 0 1 200 -1000 Z",
                                               "M200 500 A200 200 0 0 0 0 300 Z",
                                               "M500 500 L500 400 A100 100 0 0 0 400 500 Z",
                                               "M0 1000 L400 1000 A200 200 0 0 0 0 1000 Z",
                                               "M100 -100 L300 -100 L300 -200 L100 -200 Z",
                                           }));
    EXPECT_EQ(picture.texts.at("marks"),
              (std::vector<std::string>{"○1", "○2", "○3", "○4", "○5", "○6", "○7", "○8", "○9"}));
    // Uses count because at throws for a group without entries; the marks must not land among the
    // figures.
    EXPECT_EQ(picture.texts.count("figures"), 0u);

    const Picture upstairs = Parse(PlanSvg(1, "2階"));
    ASSERT_TRUE(upstairs.wellFormed);
    EXPECT_EQ(upstairs.paths.at("figures"), std::vector<std::string>{"M0 0 L300 0 L300 -300 L0 -300 Z"});
    EXPECT_EQ(upstairs.texts.at("marks"), std::vector<std::string>{"○10"});
    // The zone's zeroed header puts it on story 0, so the upper story has none.
    EXPECT_EQ(upstairs.paths.count("zones"), 0u);
}

TEST_F(PlanPictureTest, ArcsTurnToTheirSideWhateverTheContoursOrientation)
{
    // A clockwise contour with a counter-clockwise arc on its top edge: the arc bows down into the zone.
    API_Element zone = {};
    zone.header.typeID = API_ZoneID;
    zone.header.layer = 1;
    // The arc runs from corner 1 to corner 2, counted from 1. A chord of 4 over a quarter turn
    // gives the radius 4 / (2 sin 45°) = 2.8284, written as 282.84.
    HostElements::Add(zone, HostMemo::Polygon({{0, 4}, {4, 4}, {4, 0}, {0, 0}}, {{1, 2, 3.14159265358979323846 / 2}}));
    const std::string svg = PlanSvg(0, "1F");
    const Picture picture = Parse(svg);
    ASSERT_TRUE(picture.wellFormed);
    EXPECT_EQ(picture.paths.at("zones"), std::vector<std::string>{"M0 -400 A282.84 282.84 0 0 0 400 -400 L400 0 L0 0 Z"});
    // The picture's box holds the zone and its margin; the arc stays inside it.
    EXPECT_NE(svg.find("viewBox=\"-50 -450 500 500\""), std::string::npos) << svg;
}

}  // namespace
