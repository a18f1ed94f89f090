#include "DGFixture.h"

#include "CDGDlgCore.h"
#include "CDGPaletteCore.h"

#include <filesystem>

namespace {

void ReportFault(const std::string& fault) { ADD_FAILURE() << "DG: " << fault; }

// Every program that links this fixture reports DG faults as test failures,
// also in tests of other fixtures (the faults are reported at the reset).
[[maybe_unused]] const bool reporterInstalled = (DGTest::SetFaultReporter(&ReportFault), true);

}  // namespace

void DGReportFaultsToTest() { DGTest::SetFaultReporter(&ReportFault); }

void DGFixture::SetUp()
{
    HostFixture::SetUp();
    DGReportFaultsToTest();
    // The add-on as freshly loaded: no font list read yet, no palette hidden.
    CDGDlgCore::FontName.clear();
    CDGPaletteCore::hiddenByUser = false;
    CDGPaletteCore::hiddenByAC = false;
    const std::filesystem::path resources = std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources";
    if (std::filesystem::is_directory(resources)) DGTest::LoadResourceFolder(resources);
}

void DGFixture::TearDown() { HostFixture::TearDown(); }
