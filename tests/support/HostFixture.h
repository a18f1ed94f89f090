// Test fixture of the stand-in host model: every test starts from a reset
// host (PlatformFixture) with the add-on's string resources of Src/Resources
// loaded, and fails when it leaves a library-part parameter list open or
// scripted input answers (HostInput) unused.
//
//   class MyTest : public HostFixture {};
//
// Fixtures that override SetUp/TearDown call HostFixture::SetUp() first and
// HostFixture::TearDown() last.
#pragma once

#include "HostModel.hpp"
#include "PlatformFixture.h"

#include <vector>

class HostFixture : public PlatformFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Small helpers for placing fixtures directly into the current database.
    static API_Guid AddLine(double x1, double y1, double x2, double y2, short layer = 1, short floor = 0);
    static API_Guid AddText(double x, double y, short layer = 1, short floor = 0);
    static API_Guid AddObject(Int32 libInd, short layer = 1, short floor = 0);
    // A library part of type 4 with the parameters; returns its index.
    static Int32 AddPart(const GS::UniString& name, std::vector<HostLibParam> params = {},
                         API_LibTypeID type = APILib_ObjectID);
    // The element's user data set to the 4 bytes of tag (little-endian) with
    // version 1 and platform sign 0x5757.
    static void TagElement(const API_Guid& guid, Int32 tag, short version = 1);
    // The add-on's built-in library parts of Src/Resources ("*.libparts")
    // made the host's built-in library and, as the add-on's registration
    // does, loaded (ACAPI_Register_BuiltInLibrary).
    static void LoadAddOnLibrary();
    // The changes of the plan database made by the add-on after the first `from` ones (a count of
    // HostEvents::Changes() taken before) while no undoable command was open; the user's edits, undo and redo
    // are left out.
    static std::vector<HostChange> ChangesOutsideUndoableCommandsSince(std::size_t from);
};
