// Library parts and the parameter-list protocol of the stand-in host.
#include "HostFixture.h"

#include "GSCharacters.hpp"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Drives the host's library calls through the ACAPI functions and checks the answers, partly
// against what HostLibrary and HostElements have recorded. SetUp registers one part with seven
// parameters of different types, and the tests address it by the index kept in part. Editing
// follows a fixed order: Open names the owner, the Change overloads edit by name, the current list
// is fetched as a handle, and Close ends the session. Such a handle outlives the session, so a
// test can search it with FindIn or pass it on in an element memo, and then has to dispose of it.
class HostLibraryTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        HostLibParam values = HostLibParam::Number("Kind", APIParT_RealNum, 1.0);
        // The two numbers come back through APIAny_GetParamValuesID in
        // ValueListsComeFromThePartsDefinition, which expects 2.0 as the second entry.
        values.numValueList = {API_VLNumType{1.0, false, false, false, false, 0, 0},
                               API_VLNumType{2.0, false, false, false, false, 0, 0}};
        // The current value and the list of choices are separate: "Gothic" is the value until a
        // test changes it, and both texts stay on offer in the list.
        HostLibParam font = HostLibParam::Text("Font", u"Gothic");
        font.textValueList = {u"Gothic", u"明朝"};
        // The tests depend on this definition: seven parameters for the count in the search test,
        // ArcAngle first, and 3 rows by 2 columns in Cells, so that (3, 2) is the last valid cell
        // and row 4 is refused.
        part = AddPart(u"OrvekSoftwareAreaArc",
                       {HostLibParam::Number("ArcAngle", APIParT_Angle, 0.0),
                        HostLibParam::Number("Show", APIParT_Boolean, 0.0),
                        HostLibParam::Number("Pen", APIParT_PenCol, 1.0),
                        HostLibParam::Number("A", APIParT_Length, 1.0), font, values,
                        HostLibParam::Array("Cells", APIParT_CString, 3, 2)},
                       APILib_ListSchemeID);
    }

    // Opens a list either for a part, by its index with the null GUID, or for a placed element, by
    // its GUID with index 0. The host's code is returned unchecked because some tests expect a
    // refusal.
    static GSErrCode Open(Int32 libInd, const API_Guid& guid = APINULLGuid)
    {
        API_ParamOwnerType owner{};
        owner.libInd = libInd;
        owner.typeID = API_ObjectID;
        owner.guid = guid;
        return ACAPI_Goodies(APIAny_OpenParametersID, &owner);
    }

    // Sends a number. The zeroed struct leaves uStrValue null, and indices of 0 serve for
    // parameters that are not arrays.
    static GSErrCode Change(const char* name, double value, Int32 ind1 = 0, Int32 ind2 = 0)
    {
        API_ChangeParamType change{};
        // The copy has no length limit, so a name must fit change.name together with its
        // terminating NUL.
        std::strcpy(change.name, name);
        change.ind1 = ind1;
        change.ind2 = ind2;
        change.realValue = value;
        return ACAPI_Goodies(APIAny_ChangeAParameterID, &change);
    }

    // Sends a text. A u"..." literal converts to GS::UniString, so the type of the second argument
    // alone decides which overload runs.
    static GSErrCode Change(const char* name, const GS::UniString& text, Int32 ind1 = 0, Int32 ind2 = 0)
    {
        API_ChangeParamType change{};
        std::strcpy(change.name, name);
        change.ind1 = ind1;
        change.ind2 = ind2;
        GS::UniString copy = text;
        // uStrValue only points into this string, so it has to stay alive until the host call has
        // returned.
        std::u16string units = copy.ToU16String();
        change.uStrValue = units.data();
        return ACAPI_Goodies(APIAny_ChangeAParameterID, &change);
    }

    // Succeeds even when no list is open, which OneListIsOpenAtATime checks.
    static GSErrCode Close() { return ACAPI_Goodies(APIAny_CloseParametersID); }

    // Index of the one part the fixture adds; part + 1 therefore serves as an index without a
    // part.
    Int32 part = 0;
};

// Searches the entries for an exact name, unlike the host's own lookup, which ignores letter case.
// The result points into the handle and is valid only until that is disposed of. Callers
// dereference it at once, so they ask for names the list is known to hold.
const API_AddParType* FindIn(API_AddParType** params, const char* name)
{
    // The handle carries no count of its own, so it follows from the size in bytes: a handle of 7
    // * sizeof(API_AddParType) bytes gives 7.
    const auto count = static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSHandle>(params))) / sizeof(API_AddParType);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp((*params)[i].name, name) == 0) return &(*params)[i];
    }
    return nullptr;
}

// Looks the same name up under three kinds, so that the refusal in the middle can only come from
// the kind.
TEST_F(HostLibraryTest, SearchFindsByNameAndKind)
{
    API_LibPart libPart{};
    GS::ucscpy(libPart.docu_UName, u"OrvekSoftwareAreaArc");
    libPart.typeID = APILib_ListSchemeID;
    ASSERT_EQ(ACAPI_LibPart_Search(&libPart), NoError);
    EXPECT_EQ(libPart.index, part);

    libPart.typeID = APILib_ObjectID;
    // The index found before is cleared, so the searches that follow do not start with the right
    // answer in place.
    libPart.index = 0;
    EXPECT_EQ(ACAPI_LibPart_Search(&libPart), APIERR_BADNAME);
    // With API_ZombieLibID the kind does not matter: the name just refused as APILib_ObjectID is
    // found again.
    libPart.typeID = API_ZombieLibID;
    EXPECT_EQ(ACAPI_LibPart_Search(&libPart), NoError);
    GS::ucscpy(libPart.docu_UName, u"Missing");
    EXPECT_EQ(ACAPI_LibPart_Search(&libPart), APIERR_BADNAME);

    Int32 count = 0;
    API_AddParType** params = nullptr;
    ASSERT_EQ(ACAPI_LibPart_GetParams(part, nullptr, nullptr, &count, &params), NoError);
    EXPECT_EQ(count, 7);
    // Parameter indices count from 1 while the handle is read from 0, so entry 0 has index 1.
    EXPECT_EQ((*params)[0].index, 1);
    ACAPI_DisposeAddParHdl(&params);
    EXPECT_EQ(ACAPI_LibPart_GetParams(part + 1, nullptr, nullptr, &count, &params), APIERR_BADINDEX);
}

// Makes six accepted and four refused changes in one session, then reads the whole list once to
// see what each type made of its value.
TEST_F(HostLibraryTest, ChangesFollowTheParameterTypes)
{
    ASSERT_EQ(Open(part), NoError);
    // Angles go in as degrees and come out as radians: 90.0 is read back below as pi / 2.
    EXPECT_EQ(Change("arcangle", 90.0), NoError);  // names ignore letter case
    // A number other than zero is stored in a boolean as 1, so 5.0 reads back as 1.0.
    EXPECT_EQ(Change("Show", 5.0), NoError);
    // Pens drop the fraction and do not round: 7.9 becomes 7, not 8.
    EXPECT_EQ(Change("Pen", 7.9), NoError);
    EXPECT_EQ(Change("Font", u"明朝"), NoError);
    EXPECT_EQ(Change("Cells", u"x", 3, 2), NoError);
    EXPECT_EQ(Change("Cells", u"y", 2, 0), NoError);  // index 0 stands for 1
    EXPECT_EQ(Change("Missing", 1.0), APIERR_BADNAME);
    // The overload must suit the parameter: a number for a text and, on the next line, a text for
    // a length are both refused.
    EXPECT_EQ(Change("Font", 1.0), APIERR_BADPARS);
    EXPECT_EQ(Change("A", u"text"), APIERR_BADPARS);
    EXPECT_EQ(Change("Cells", u"z", 4, 1), APIERR_BADINDEX);

    API_GetParamsType got{};
    ASSERT_EQ(ACAPI_Goodies(APIAny_GetActParametersID, &got), NoError);
    // Closing before the values are read shows that the fetched handle does not depend on the open
    // list.
    EXPECT_EQ(Close(), NoError);
    EXPECT_DOUBLE_EQ(FindIn(got.params, "ArcAngle")->value.real, 3.141592653589793 / 2.0);
    EXPECT_EQ(FindIn(got.params, "Show")->value.real, 1.0);
    EXPECT_EQ(FindIn(got.params, "Pen")->value.real, 7.0);
    EXPECT_EQ(GS::UniString(FindIn(got.params, "Font")->value.uStr), GS::UniString(u"明朝"));
    const API_AddParType* cells = FindIn(got.params, "Cells");
    ASSERT_EQ(cells->typeMod, API_ParArray);
    // Six texts row by row: "", "", "y", "", "", "x".
    const auto* units = reinterpret_cast<const char16_t*>(*cells->value.array);
    // Cell (2, 1) is text (2 - 1) * 2 + 0 = 2 and cell (3, 2) is text (3 - 1) * 2 + 1 = 5, counted
    // from 0. Four empty texts take one NUL each and the two letters two units each, which makes
    // 8.
    EXPECT_EQ(std::u16string(units, 8), (std::u16string{u'\0', u'\0', u'y', u'\0', u'\0', u'\0', u'x', u'\0'}));
    ACAPI_DisposeAddParHdl(&got.params);

    // Refused changes are logged too, six accepted plus four refused. Entry 6 is the seventh call,
    // the one for "Missing".
    ASSERT_EQ(HostLibrary::Changes().size(), 10u);
    EXPECT_EQ(HostLibrary::Changes()[6].result, APIERR_BADNAME);
}

// Without an open list, changing and fetching fail but closing does not, and such a close is not
// counted.
TEST_F(HostLibraryTest, OneListIsOpenAtATime)
{
    EXPECT_EQ(Change("A", 1.0), APIERR_GENERAL);
    API_GetParamsType got{};
    EXPECT_EQ(ACAPI_Goodies(APIAny_GetActParametersID, &got), APIERR_GENERAL);
    EXPECT_EQ(Close(), NoError);
    EXPECT_EQ(HostLibrary::ListsClosed(), 0);

    // A failed open leaves nothing open, or the next one would be refused as nested.
    EXPECT_EQ(Open(part + 5), APIERR_BADINDEX);
    ASSERT_EQ(Open(part), NoError);
    // The second open is refused without disturbing the first list, which stays open until Close.
    EXPECT_EQ(Open(part), APIERR_NESTING);
    EXPECT_TRUE(HostLibrary::IsParamListOpen());
    EXPECT_EQ(Close(), NoError);
    // Three opens were tried and only the successful one counts.
    EXPECT_EQ(HostLibrary::ListsOpened(), 1);
    EXPECT_EQ(HostLibrary::ListsClosed(), 1);
}

// Follows one parameter list from the part into a placed object, then from the object into a
// second session and back.
TEST_F(HostLibraryTest, APlacedObjectKeepsItsListAndIsTheOwnerOfLaterChanges)
{
    ASSERT_EQ(Open(part), NoError);
    ASSERT_EQ(Change("ArcAngle", 45.0), NoError);
    API_GetParamsType got{};
    ASSERT_EQ(ACAPI_Goodies(APIAny_GetActParametersID, &got), NoError);
    ASSERT_EQ(Close(), NoError);

    API_Element object = {};
    object.header.typeID = API_ObjectID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&object, nullptr), NoError);
    // Set after the defaults are read, so that they cannot overwrite it.
    object.object.libInd = part;
    API_ElementMemo memo = {};
    // The memo now holds the handle, and disposing of the memo frees it; got.params must not be
    // disposed of a second time.
    memo.params = got.params;
    ASSERT_EQ(ACAPI_Element_Create(&object, &memo), NoError);
    ACAPI_DisposeElemMemoHdls(&memo);
    // Read after the memo is gone, so the object must have a list of its own. The 45 degrees set
    // above are pi / 4 here.
    EXPECT_DOUBLE_EQ(HostLibrary::ElementParam(object.header.guid, "ArcAngle")->numbers[0], 3.141592653589793 / 4.0);

    // Owner by element: the list starts from the object's values.
    ASSERT_EQ(Open(0, object.header.guid), NoError);
    ASSERT_EQ(Change("A", 2.5), NoError);
    ASSERT_EQ(ACAPI_Goodies(APIAny_GetActParametersID, &got), NoError);
    ASSERT_EQ(Close(), NoError);
    EXPECT_DOUBLE_EQ(FindIn(got.params, "ArcAngle")->value.real, 3.141592653589793 / 4.0);
    // A change in a session touches only the open list: the object still has the part's 1.0 until
    // ACAPI_Element_Change hands it the new list.
    EXPECT_EQ(HostLibrary::ElementParam(object.header.guid, "A")->numbers[0], 1.0);

    API_ElementMemo change = {};
    change.params = got.params;
    API_Element mask = {};
    // With an empty mask no field of the element itself is selected; APIMemoMask_AddPars alone
    // brings in the parameters.
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    ASSERT_EQ(ACAPI_Element_Change(&object, &mask, &change, APIMemoMask_AddPars, true), NoError);
    ACAPI_DisposeElemMemoHdls(&change);
    EXPECT_EQ(HostLibrary::ElementParam(object.header.guid, "A")->numbers[0], 2.5);

    API_Element missingPart = {};
    missingPart.header.typeID = API_ObjectID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&missingPart, nullptr), NoError);
    missingPart.object.libInd = part + 1;
    EXPECT_EQ(ACAPI_Element_Create(&missingPart, nullptr), APIERR_BADINDEX);
}

TEST_F(HostLibraryTest, ValueListsComeFromThePartsDefinition)
{
    ASSERT_EQ(Open(part), NoError);
    API_GetParamValuesType values{};
    std::strcpy(values.name, "Kind");
    ASSERT_EQ(ACAPI_Goodies(APIAny_GetParamValuesID, &values), NoError);
    ASSERT_EQ(values.nVals, 2);
    EXPECT_EQ((*values.realValues)[1].value, 2.0);
    // The caller frees the handle it was given, here before the same struct is used for the next
    // request.
    BMKillHandle(reinterpret_cast<GSHandle*>(&values.realValues));

    std::strcpy(values.name, "Font");
    ASSERT_EQ(ACAPI_Goodies(APIAny_GetParamValuesID, &values), NoError);
    ASSERT_EQ(values.nVals, 2);
    // The texts lie one after the other, each with its NUL. "Gothic" takes 6 + 1 = 7 units, so the
    // second text starts at offset 7.
    EXPECT_EQ(GS::UniString(*values.strValues + 7), GS::UniString(u"明朝"));
    BMKillHandle(reinterpret_cast<GSHandle*>(&values.strValues));

    std::strcpy(values.name, "A");
    ASSERT_EQ(ACAPI_Goodies(APIAny_GetParamValuesID, &values), NoError);
    // A parameter without a value list is no error: the answer is zero values. Only an unknown
    // name is refused.
    EXPECT_EQ(values.nVals, 0);
    EXPECT_EQ(values.strValues, nullptr);
    std::strcpy(values.name, "Nope");
    EXPECT_EQ(ACAPI_Goodies(APIAny_GetParamValuesID, &values), APIERR_BADNAME);
    EXPECT_EQ(Close(), NoError);
}

// Field by field, the numbers by their bits.
void ExpectSameParams(const std::vector<HostLibParam>& got, const std::vector<HostLibParam>& want)
{
    // The sizes must agree before anything is indexed. A failed ASSERT leaves only this function,
    // and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Adds the parameter's name to the failures reported inside the loop.
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(got[i].type, want[i].type);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].description, want[i].description);
        EXPECT_EQ(got[i].isArray, want[i].isArray);
        EXPECT_EQ(got[i].dim1, want[i].dim1);
        EXPECT_EQ(got[i].dim2, want[i].dim2);
        EXPECT_EQ(got[i].flags, want[i].flags);
        ASSERT_EQ(got[i].numbers.size(), want[i].numbers.size());
        for (std::size_t k = 0; k < want[i].numbers.size(); ++k) {
            // Comparing with == would fail for a NaN that was kept correctly and would let -0.0
            // pass as 0.0; both values occur in the lists compared.
            EXPECT_EQ(std::memcmp(&got[i].numbers[k], &want[i].numbers[k], sizeof(double)), 0);
        }
        EXPECT_EQ(got[i].texts, want[i].texts);
        ASSERT_EQ(got[i].numValueList.size(), want[i].numValueList.size());
        for (std::size_t k = 0; k < want[i].numValueList.size(); ++k) {
            EXPECT_EQ(got[i].numValueList[k].value, want[i].numValueList[k].value);
            EXPECT_EQ(got[i].numValueList[k].upperLimit, want[i].numValueList[k].upperLimit);
        }
        EXPECT_EQ(got[i].textValueList, want[i].textValueList);
    }
}

// Objects of one part with uneven lists: values missing or beyond the cells, texts holding a NUL or longer than a
// handle entry holds, a number with no value. Each keeps its own list exactly, and hands out what the host does.
TEST_F(HostLibraryTest, ObjectsKeepTheirOwnListsExactly)
{
    HostLibParam cells = HostLibParam::Array("Cells", APIParT_CString, 2, 2);
    cells.texts = {u"a", GS::UniString(std::u16string(u"b\0c", 3))};  // fewer texts than cells
    HostLibParam grid = HostLibParam::Array("Grid", APIParT_Length, 1, 2);
    // The grid has 1 * 2 = 2 cells, so 7.0 is the surplus number.
    grid.numbers = {1.5, -0.0, 7.0};  // one number beyond the cells
    HostLibParam bare = HostLibParam::Number("Bare", APIParT_RealNum, 0.0);
    bare.numbers.clear();
    HostLibParam title = HostLibParam::Text("Title", std::u16string(300, u'x'));
    title.description = u"見出し";
    title.flags = 5;
    HostLibParam kind = HostLibParam::Number("Kind", APIParT_RealNum, 2.0);
    kind.numValueList = {API_VLNumType{2.0, false, true, false, false, 0, 9}};
    const std::vector<HostLibParam> first = {cells, grid, bare, title, kind};
    // The second list has the same parameters as the first and differs only in values, "Bare"
    // staying without a number in both.
    std::vector<HostLibParam> second = first;
    second[0].texts = {u"z", u"y", u"x", u"w"};
    second[1].numbers = {3.0, 4.0};
    second[3].texts = {u"短い"};
    second[4].numbers = {std::numeric_limits<double>::quiet_NaN()};

    API_Element element = {};
    element.header.typeID = API_ObjectID;
    element.header.layer = 1;
    element.object.libInd = part;
    HostMemo memo;
    memo.hasParams = true;
    memo.params = first;
    // Added directly and not through handles, whose fixed form could not carry the surplus number
    // or the long text.
    const API_Guid one = HostElements::Add(element, memo);
    memo.params = second;
    const API_Guid two = HostElements::Add(element, memo);
    // The memo has been refilled with the second list by now, so the first object must hold a
    // copy.
    ExpectSameParams(HostElements::Memo(one)->params, first);
    ExpectSameParams(HostElements::Memo(two)->params, second);
    EXPECT_EQ(HostLibrary::ElementParam(two, "kind")->numValueList.size(), 1u);

    API_ElementMemo read = {};
    ASSERT_EQ(ACAPI_Element_GetMemo(one, &read, APIMemoMask_AddPars), NoError);
    ASSERT_EQ(BMGetHandleSize(reinterpret_cast<GSHandle>(read.params)), 5 * static_cast<GSSize>(sizeof(API_AddParType)));
    const API_AddParType& textCells = (*read.params)[0];
    EXPECT_EQ(textCells.typeMod, API_ParArray);
    EXPECT_EQ(textCells.index, 1);
    const std::u16string cellUnits(u"a\0b\0c\0\0\0", 8);  // a, b (cut at its NUL by a reader), then two empty cells
    ASSERT_EQ(BMGetHandleSize(textCells.value.array), static_cast<GSSize>(cellUnits.size() * sizeof(char16_t)));
    EXPECT_EQ(std::memcmp(*textCells.value.array, cellUnits.data(), cellUnits.size() * sizeof(char16_t)), 0);
    const API_AddParType& numberGrid = (*read.params)[1];
    // The handle has room for the cells only: two doubles, with the surplus 7.0 left out.
    ASSERT_EQ(BMGetHandleSize(numberGrid.value.array), 2 * static_cast<GSSize>(sizeof(double)));
    EXPECT_EQ(reinterpret_cast<const double*>(*numberGrid.value.array)[0], 1.5);
    // -0.0 equals 0.0 in a comparison, so the sign bit is tested.
    EXPECT_TRUE(std::signbit(reinterpret_cast<const double*>(*numberGrid.value.array)[1]));
    // A parameter without a number is handed out as 0.0.
    EXPECT_EQ((*read.params)[2].value.real, 0.0);
    const API_AddParType& titleEntry = (*read.params)[3];
    EXPECT_EQ(std::strcmp(titleEntry.name, "Title"), 0);
    EXPECT_EQ(GS::UniString(titleEntry.uDescname), GS::UniString(u"見出し"));
    EXPECT_EQ(titleEntry.flags, 5u);
    // The 300 units are cut to API_UniLongNameLen - 1, which leaves room for the NUL. Only the
    // copy handed out is cut, as the exact comparison above shows.
    EXPECT_EQ(GS::UniString(titleEntry.value.uStr), GS::UniString(std::u16string(API_UniLongNameLen - 1, u'x')));
    EXPECT_EQ((*read.params)[4].value.real, 2.0);
    ACAPI_DisposeElemMemoHdls(&read);

    // A list changed through the host keeps to its object.
    API_ElementMemo change = {};
    // The list is read from the second object and written to the first, so the first should end up
    // with the second's texts as well as the edited number.
    ASSERT_EQ(ACAPI_Element_GetMemo(two, &change, APIMemoMask_AddPars), NoError);
    (*change.params)[2].value.real = 8.0;
    API_Element target = {};
    target.header.guid = one;
    ASSERT_EQ(ACAPI_Element_Get(&target), NoError);
    API_Element mask = {};
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    ASSERT_EQ(ACAPI_Element_Change(&target, &mask, &change, APIMemoMask_AddPars, true), NoError);
    ACAPI_DisposeElemMemoHdls(&change);
    // "Bare" had no number before; the change gives it exactly one.
    EXPECT_EQ(HostLibrary::ElementParam(one, "Bare")->numbers, std::vector<double>{8.0});
    EXPECT_EQ(HostLibrary::ElementParam(one, "Cells")->texts,
              (std::vector<GS::UniString>{u"z", u"y", u"x", u"w"}));
    // Editing the handle must not reach back into the object it was read from.
    ExpectSameParams(HostElements::Memo(two)->params, second);
}

TEST_F(HostLibraryTest, BuiltInLibraryAndLibraryList)
{
    // Nothing has been set as the built-in library yet, so there is nothing to register.
    EXPECT_EQ(ACAPI_Register_BuiltInLibrary(), APIERR_NOLIB);
    HostLibPartDef builtIn;
    builtIn.name = u"OrvekSoftwareAreaCircle";
    builtIn.type = APILib_ListSchemeID;
    HostLibrary::SetBuiltInLibrary({builtIn});
    ASSERT_EQ(ACAPI_Register_BuiltInLibrary(), NoError);
    ASSERT_EQ(ACAPI_Register_BuiltInLibrary(), NoError);
    // Registering twice adds the one part once: part was the last index, and the count is one
    // higher.
    EXPECT_EQ(HostLibrary::Count(), part + 1);

    const IO::Location folder(u"/lib/Sumetra");
    // The call takes a pointer to non-const data, hence the cast.
    ASSERT_EQ(ACAPI_Environment(APIEnv_AddLibrariesID, const_cast<IO::Location*>(&folder)), NoError);
    GS::Array<API_LibraryInfo> libraries;
    ASSERT_EQ(ACAPI_Environment(APIEnv_GetLibrariesID, &libraries), NoError);
    ASSERT_EQ(libraries.GetSize(), 1u);
    EXPECT_EQ(libraries[0].location, folder);
    // The library's name is the last component of its path.
    EXPECT_EQ(libraries[0].name, GS::UniString(u"Sumetra"));
    ASSERT_EQ(ACAPI_Environment(APIEnv_SetLibrariesID, &libraries), NoError);
    // Adding the folder and setting the list count as one reload together.
    EXPECT_EQ(HostLibrary::LibraryReloads(), 1);
}

// A planned failure is used up by one call: the same change is refused once and then accepted, and
// the list stays open in between.
TEST_F(HostLibraryTest, AParameterChangeCanBeMadeToFail)
{
    ASSERT_EQ(Open(part), NoError);
    HostFaults::FailNextRequest(APIAny_ChangeAParameterID, APIERR_REFUSEDPAR);
    EXPECT_EQ(Change("A", 3.0), APIERR_REFUSEDPAR);
    EXPECT_EQ(Change("A", 3.0), NoError);
    EXPECT_EQ(Close(), NoError);
}

}  // namespace
