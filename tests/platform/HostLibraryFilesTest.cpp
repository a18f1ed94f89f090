// Built-in library parts read from "*.libparts" data files, and the
// add-on's own built-in library of Src/Resources.
#include "HostFixture.h"

#include "HostLibraryFiles.hpp"

#include <cstring>
#include <fstream>

namespace {

class HostLibraryFilesTest : public HostFixture {
protected:
    // Finds a parameter by its exact name, case included, and returns null when there is none. The
    // pointer leads into the part's own vector, so it is good only while the part lives and its
    // parameters are not changed.
    static const HostLibParam* Param(const HostLibPartDef& part, const char* name)
    {
        for (const HostLibParam& param : part.params) {
            if (param.name == name) return &param;
        }
        return nullptr;
    }
};

TEST_F(HostLibraryFilesTest, PartsWithTypedParameters)
{
    std::vector<HostLibPartDef> parts;
    // A line starting with a dot sets a property of the part. Other lines declare a parameter as
    // name, kind and optional value. Blanks around the name and the number are ignored, as the
    // Radius line shows.
    ASSERT_TRUE(HostLibrary::ParseLibParts("# parts\n[Arc]\n.type=12\n.a=2.5\nArcAngle=angle 90\n"
                                           "Radius = length  1.25 \nLabel=text ＭＳ ゴシック\nEmpty=text\n"
                                           "Pen=pen 7\nShow=boolean\nCells=text[3,4]\r\n\n[Plain]\nx=real -0.5\n",
                                           "t.libparts", &parts));
    ASSERT_EQ(parts.size(), 2u);
    const HostLibPartDef& arc = parts[0];
    EXPECT_EQ(arc.name, GS::UniString(u"Arc"));
    EXPECT_EQ(arc.type, APILib_ListSchemeID);
    EXPECT_EQ(arc.a, 2.5);
    // The file sets only a, so b keeps its default of 1.
    EXPECT_EQ(arc.b, 1.0);
    // The dotted settings are not parameters, which leaves seven: ArcAngle, Radius, Label, Empty,
    // Pen, Show and Cells.
    ASSERT_EQ(arc.params.size(), 7u);
    EXPECT_EQ(Param(arc, "ArcAngle")->type, APIParT_Angle);
    // Angles are written in degrees and stored in radians, so 90 becomes π/2.
    EXPECT_DOUBLE_EQ(Param(arc, "ArcAngle")->numbers[0], 3.141592653589793 / 2.0);
    EXPECT_EQ(Param(arc, "Radius")->numbers[0], 1.25);
    EXPECT_EQ(Param(arc, "Label")->texts[0], GS::UniString(u"ＭＳ ゴシック"));
    EXPECT_TRUE(Param(arc, "Empty")->texts[0].IsEmpty());
    EXPECT_EQ(Param(arc, "Pen")->type, APIParT_PenCol);
    // A kind without a value gives zero, just as the text without a value above is empty.
    EXPECT_EQ(Param(arc, "Show")->numbers[0], 0.0);
    EXPECT_TRUE(Param(arc, "Cells")->isArray);
    EXPECT_EQ(Param(arc, "Cells")->dim1, 3);
    EXPECT_EQ(Param(arc, "Cells")->dim2, 4);
    // An array gets all its cells at once: 3 times 4 makes 12 texts.
    EXPECT_EQ(Param(arc, "Cells")->texts.size(), 12u);
    // A part that sets no type is an object.
    EXPECT_EQ(parts[1].type, APILib_ObjectID);
    EXPECT_EQ(Param(parts[1], "x")->numbers[0], -0.5);
}

TEST_F(HostLibraryFilesTest, AMalformedFileIsRefusedWhole)
{
    // The first case shows that parameter names are compared without regard to case, since x and X
    // clash.
    const char* refused[] = {
        "[A]\nx=real 1\nX=real 2\n",         // a parameter twice
        "[A]\n[A]\n",                        // a part twice
        "[]\n",                              // no name
        "[A\n",                              // no bracket
        "[A]\nx=colour 1\n",                 // unknown kind
        "[A]\nx=real one\n",                 // bad number
        "[A]\nx=real 1,5\n",                 // not the C locale's point
        "[A]\n1x=real 1\n",                  // not an identifier
        "[A]\nname_far_too_long_for_the_host_field=real 1\n",
        "[A]\nx=text[0,4]\n",                // bad dimension
        "[A]\nx=text[2]\n",                  // one dimension only
        "[A]\nx=text[2,2] y\n",              // an array has no value
        "[A]\n.type=99\n",                   // unknown part type
        "[A]\n.c=1\n",                       // unknown setting
        "[A]\nno equals sign\n",
    };
    for (const char* text : refused) {
        // Starts with one element so that the size check can tell an untouched vector from one
        // that was cleared or added to.
        std::vector<HostLibPartDef> parts(1);
        ClearDebugOutput();
        // A valid part is put in front of each bad text. It must not be added either, which shows
        // that parts are handed over only when the whole text has been read without error.
        EXPECT_FALSE(HostLibrary::ParseLibParts(std::string("[Good]\nok=real 1\n") + text, "bad.libparts", &parts))
            << text;
        EXPECT_EQ(parts.size(), 1u) << text;
        EXPECT_NE(DebugOutput().find("bad.libparts"), std::string::npos) << text;
    }
    std::vector<HostLibPartDef> parts;
    EXPECT_FALSE(HostLibrary::ParseLibParts("x=real 1\n[A]\n", "bad.libparts", &parts));  // before the first part
    EXPECT_TRUE(parts.empty());
}

TEST_F(HostLibraryFilesTest, AFolderBecomesTheBuiltInLibrary)
{
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before the folder is loaded.
    std::ofstream(TempFolder() / "a.libparts") << "[One]\n.type=12\nx=real 1\n";
    std::ofstream(TempFolder() / "b.libparts") << "[Two]\nbad\n";
    // This part name was already taken by the first file. Unlike a repeat within one file, that
    // costs only the repeated part: the new one after it is still added.
    std::ofstream(TempFolder() / "c.libparts") << "[One]\n[Three]\n";
    // Has another extension, so it is not read.
    std::ofstream(TempFolder() / "notes.txt") << "[Four]\n";
    ClearDebugOutput();
    // False reports that something was refused, but the good parts remain loaded.
    EXPECT_FALSE(HostLibrary::LoadBuiltInFolder(TempFolder()));
    EXPECT_NE(DebugOutput().find("b.libparts"), std::string::npos);
    EXPECT_NE(DebugOutput().find("c.libparts"), std::string::npos);
    // The parts of the folder are counted and looked up after this registration.
    ASSERT_EQ(ACAPI_Register_BuiltInLibrary(), NoError);
    ASSERT_EQ(HostLibrary::Count(), 2);
    // Parts count from 1. Their order follows the file names, a before c.
    EXPECT_EQ(HostLibrary::Part(1)->name, GS::UniString(u"One"));
    EXPECT_EQ(HostLibrary::Part(2)->name, GS::UniString(u"Three"));
    EXPECT_FALSE(HostLibrary::LoadBuiltInFolder(TempFolder() / "missing"));
}

// The parameters the figures and the area schedule write and read, with the
// kinds the host must know them by.
TEST_F(HostLibraryFilesTest, TheAddOnsLibraryHoldsEveryFigureAndTheSchedule)
{
    // Has to run first, because the searches below look in the library it loads.
    LoadAddOnLibrary();
    const char16_t* names[] = {u"OrvekSoftwareAreaTriangle", u"OrvekSoftwareAreaRect",
                               u"OrvekSoftwareAreaArc3Point", u"OrvekSoftwareAreaArcOrigo",
                               u"OrvekSoftwareAreaTrapezoid", u"OrvekSoftwareAreaArc",
                               u"OrvekSoftwareAreaCircle",    u"OrvekSoftwareAreaEllipse",
                               u"OrvekSoftwareAreaSchedule"};
    // Keyed by the UTF-8 name, so that the narrow strings of the table below find their parts.
    std::map<std::string, const HostLibPartDef*> parts;
    for (const char16_t* name : names) {
        API_LibPart libPart = {};
        // The search is given the type as well as the name, so the figures and the schedule all
        // have to be list schemes.
        libPart.typeID = APILib_ListSchemeID;
        std::u16string text(name);
        // One unit more than the length is copied to include the terminator. The names must fit
        // the fixed field.
        std::memcpy(libPart.docu_UName, text.c_str(), (text.size() + 1) * sizeof(char16_t));
        ASSERT_EQ(ACAPI_LibPart_Search(&libPart), NoError) << GS::UniString(name).ToCStr(CC_UTF8).Get();
        // The search fills in the index, which leads to the host's full definition with its
        // parameters.
        parts[GS::UniString(name).ToCStr(CC_UTF8).ToString()] = HostLibrary::Part(libPart.index);
    }

    struct Expected {
        const char* part;
        const char* param;
        API_AddParID type;
    };
    // A sample of parameters, not the full set. A part used here must also be in the list of names
    // above: the map would otherwise insert a null pointer, which the loop then dereferences.
    const Expected expected[] = {
        {"OrvekSoftwareAreaTriangle", "dx", APIParT_Length},
        {"OrvekSoftwareAreaTriangle", "Base_S", APIParT_CString},
        {"OrvekSoftwareAreaTriangle", "area_perline_form", APIParT_CString},
        {"OrvekSoftwareAreaRect", "area_size_f_t", APIParT_Boolean},
        {"OrvekSoftwareAreaRect", "y_S", APIParT_CString},
        {"OrvekSoftwareAreaArc3Point", "x3", APIParT_Length},
        {"OrvekSoftwareAreaArc3Point", "arcAngle_S", APIParT_CString},
        {"OrvekSoftwareAreaArcOrigo", "ArcAngle", APIParT_Angle},
        {"OrvekSoftwareAreaArc", "ArcAngle", APIParT_Angle},
        {"OrvekSoftwareAreaTrapezoid", "dx2", APIParT_Length},
        {"OrvekSoftwareAreaTrapezoid", "area_perline_type", APIParT_Integer},
        {"OrvekSoftwareAreaCircle", "area_fan_line", APIParT_LineTyp},
        {"OrvekSoftwareAreaEllipse", "size_ry_x", APIParT_Length},
        {"OrvekSoftwareAreaEllipse", "area_fill", APIParT_FillPat},
        {"OrvekSoftwareAreaSchedule", "matrix_area", APIParT_CString},
        {"OrvekSoftwareAreaSchedule", "matrix_freeinput", APIParT_Boolean},
        {"OrvekSoftwareAreaSchedule", "matrix_rowcnt", APIParT_Integer},
    };
    for (const Expected& e : expected) {
        const HostLibParam* param = Param(*parts[e.part], e.param);
        // Stops the test when a parameter is missing, since the next line reads through the
        // pointer. A wrong kind only fails its own row and lets the rest be checked.
        ASSERT_NE(param, nullptr) << e.part << " " << e.param;
        EXPECT_EQ(param->type, e.type) << e.part << " " << e.param;
    }
    const HostLibParam* cells = Param(*parts["OrvekSoftwareAreaSchedule"], "matrix_area");
    EXPECT_TRUE(cells->isArray);
    EXPECT_EQ(cells->dim2, 4);
    // The spelling of this name has to match the library's data, because the lookup compares it
    // letter for letter.
    EXPECT_EQ(Param(*parts["OrvekSoftwareAreaSchedule"], "matrix_heder_text")->dim1, 3);
}

}  // namespace
