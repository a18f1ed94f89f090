#include "HostFixture.h"

#include "HostLibraryFiles.hpp"

#include <filesystem>

namespace {

std::filesystem::path ResourceFolder() { return std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources"; }

}  // namespace

void HostFixture::SetUp()
{
    PlatformFixture::SetUp();
    // A missing folder is skipped without a failure, so the test goes on with no resources loaded.
    if (std::filesystem::is_directory(ResourceFolder())) HostResources::LoadFolder(ResourceFolder());
}

void HostFixture::TearDown()
{
    // EXPECT rather than ASSERT, because a failed ASSERT would return here and skip the later
    // checks and the platform teardown.
    EXPECT_FALSE(HostLibrary::IsParamListOpen()) << "a library-part parameter list was left open";
    EXPECT_EQ(HostLibrary::ListsOpened(), HostLibrary::ListsClosed()) << "parameter lists opened and closed";
    EXPECT_EQ(HostInput::Pending(), 0u) << "scripted input answers were left unused";
    PlatformFixture::TearDown();
}

API_Guid HostFixture::AddLine(double x1, double y1, double x2, double y2, short layer, short floor)
{
    API_Element element = {};
    element.header.typeID = API_LineID;
    element.header.layer = layer;
    element.header.floorInd = floor;
    element.line.begC = {x1, y1};
    element.line.endC = {x2, y2};
    return HostElements::Add(element);
}

API_Guid HostFixture::AddText(double x, double y, short layer, short floor)
{
    API_Element element = {};
    element.header.typeID = API_TextID;
    element.header.layer = layer;
    element.header.floorInd = floor;
    element.text.loc = {x, y};
    return HostElements::Add(element);
}

API_Guid HostFixture::AddObject(Int32 libInd, short layer, short floor)
{
    API_Element element = {};
    element.header.typeID = API_ObjectID;
    element.header.layer = layer;
    element.header.floorInd = floor;
    element.object.libInd = libInd;
    return HostElements::Add(element);
}

Int32 HostFixture::AddPart(const GS::UniString& name, std::vector<HostLibParam> params, API_LibTypeID type)
{
    HostLibPartDef part;
    part.name = name;
    part.type = type;
    part.params = std::move(params);
    return HostLibrary::Register(part);
}

void HostFixture::TagElement(const API_Guid& guid, Int32 tag, short version)
{
    // The unsigned form keeps the shifts free of sign extension: a tag of -2 becomes 0xFFFFFFFE
    // and is stored as FE FF FF FF.
    const auto value = static_cast<UInt32>(tag);
    const std::vector<char> bytes = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                                     static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    HostElements::SetUserData(guid, version, bytes);
}

void HostFixture::LoadAddOnLibrary()
{
    // A failed ASSERT leaves only this helper, so the calling test continues unless it checks
    // HasFatalFailure() itself.
    ASSERT_TRUE(HostLibrary::LoadBuiltInFolder(ResourceFolder()));
    ASSERT_EQ(ACAPI_Register_BuiltInLibrary(), NoError);
}

std::vector<HostChange> HostFixture::ChangesOutsideUndoableCommandsSince(std::size_t from)
{
    std::vector<HostChange> outside;
    const std::vector<HostChange>& changes = HostEvents::Changes();
    // With `from` = 2 and five changes, indexes 2 to 4 are examined; a `from` at or past the count
    // gives an empty list.
    for (std::size_t i = from; i < changes.size(); ++i) {
        if (!changes[i].insideUndoableCommand && !changes[i].byUser) outside.push_back(changes[i]);
    }
    return outside;
}
