#pragma once

// The two-storey project of the CSV schedule tests (two calculation trees, figures drawn and divided as the
// palettes make them) made ready for the worksheet outputs: the schedules and sheet drawings go to a layer of their
// own, 図面. With helpers that look into a worksheet as the host keeps it: its elements by type in creation order,
// the placed objects' parameters and the lines and texts.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CDlgProgress.h"
#include "CWorksheetFloor.h"
#include "CsvScheduleFixture.h"
#include "HostDatabases.hpp"
#include "PlacedObjects.h"

class WorksheetFixture : public CsvScheduleFixture {
protected:
    void SetUp() override
    {
        CsvScheduleFixture::SetUp();
        outputLayer = HostAttributes::AddLayer(GS::UniString(u"図面"));
        param.m_env.m_outputLayer = outputLayer;
    }

    // The worksheet of the name; none when the project has none.
    static std::optional<API_DatabaseInfo> Sheet(const char16_t* name)
    {
        for (const API_DatabaseInfo& info : HostDatabases::OfType(APIWind_WorksheetID)) {
            if (GS::UniString(info.name) == GS::UniString(name)) return info;
        }
        return std::nullopt;
    }
    static std::vector<std::string> SheetNames()
    {
        std::vector<std::string> names;
        for (const API_DatabaseInfo& info : HostDatabases::OfType(APIWind_WorksheetID)) {
            names.push_back(GS::UniString(info.name).ToCStr(CC_UTF8).Get());
        }
        return names;
    }

    // While it lives, the database is the current one; the one current before comes back.
    class InDatabase {
    public:
        explicit InDatabase(const API_DatabaseInfo& info) : m_before(HostDatabases::Current())
        {
            EXPECT_TRUE(HostDatabases::SetCurrent(info));
        }
        ~InDatabase() { HostDatabases::SetCurrent(m_before); }
        InDatabase(const InDatabase&) = delete;
        InDatabase& operator=(const InDatabase&) = delete;

    private:
        API_DatabaseInfo m_before;
    };

    // The output of one floor's sheets under a progress window, as the output driver runs it.
    int CreateFloor(short story)
    {
        CDlgProgress progress;
        progress.OpenProgress(GS::UniString(), true);
        progress.SetPhase(4, GS::UniString());
        return CWorksheetFloor(&param).DoCreate(progress, param.m_floors.Search(story));
    }

    short outputLayer = 0;
};
