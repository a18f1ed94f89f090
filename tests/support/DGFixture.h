// Test fixture for code that shows dialogs, palettes, alerts, file dialogs or
// progress windows: a HostFixture whose DG stand-in has the add-on's dialog
// resources (Src/Resources/*.dialogs) loaded, the dialog framework's shared state as at load (no font list,
// no palette hidden), and which fails the test for
// every DG fault: a wrong dialog or item number, an action on an item the user
// could not reach, an alert, modal dialog or file dialog that no test
// expected, and answers or scripts queued but never used.
//
//   class MyTest : public DGFixture {};
//   TEST_F(MyTest, Case) { DGTest::ExpectAlert(u"...", 1); ... }
//
// Fixtures that override SetUp/TearDown call DGFixture::SetUp() first and
// DGFixture::TearDown() last. A test that provokes a fault on purpose takes
// it with DGTest::TakeFaults() before it ends.
#pragma once

#include "DG.h"
#include "DGTest.hpp"
#include "HostFixture.h"
#include "ModelessWindow.hpp"
#include "ModulData.hpp"
#include "ProcessWindow.hpp"

#include <string>

class DGFixture : public HostFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds dialog resources for this test only (a fault when malformed).
    static bool AddDialogs(const std::string& text) { return DGTest::AddResources(text); }
};

// Makes DG faults fail the running GoogleTest test (DGFixture does this for
// its program; other fixtures may call it in their SetUp).
void DGReportFaultsToTest();
