#pragma once

// The objects an output placed, as a test reads them from the current database: their records and parameters by
// name, the cells of an area schedule, and the add-on's element record on an element.

#include <map>
#include <string>
#include <vector>

#include "HostModel.hpp"

// A placed object as a test reads it: its record and its parameters by name.
struct Placed {
    API_Element element = {};
    std::map<std::string, HostLibParam> params;

    double Number(const char* name) const
    {
        const auto it = params.find(name);
        return it != params.end() && !it->second.numbers.empty() ? it->second.numbers[0] : -12345.0;
    }
    std::string Text(const char* name) const
    {
        const auto it = params.find(name);
        return it != params.end() && !it->second.texts.empty() ? it->second.texts[0].ToCStr(CC_UTF8).Get()
                                                               : "(none)";
    }
    // A cell of "matrix_area" (row, column from 1).
    std::string Cell(int row, int column) const
    {
        const auto it = params.find("matrix_area");
        if (it == params.end()) return "(none)";
        const std::size_t at = static_cast<std::size_t>((row - 1) * it->second.dim2 + (column - 1));
        return at < it->second.texts.size() ? it->second.texts[at].ToCStr(CC_UTF8).Get() : std::string();
    }
    bool FreeInput(int row) const
    {
        const auto it = params.find("matrix_freeinput");
        const std::size_t at = static_cast<std::size_t>(row - 1);
        return it != params.end() && at < it->second.numbers.size() && it->second.numbers[at] != 0.0;
    }
    // The rows in use: "mark|number|formula|area" each.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int row = 1; row <= static_cast<int>(Number("matrix_rowcnt")); ++row) {
            rows.push_back(Cell(row, 1) + "|" + Cell(row, 2) + "|" + Cell(row, 3) + "|" + Cell(row, 4));
        }
        return rows;
    }
    std::string Part() const
    {
        const HostLibPartDef* part = HostLibrary::Part(element.object.libInd);
        return part != nullptr ? std::string(part->name.ToCStr(CC_UTF8).Get()) : std::string();
    }
};

// The objects of the current database in creation order.
inline std::vector<Placed> PlacedObjects()
{
    std::vector<Placed> objects;
    for (const API_Guid& guid : HostElements::List(API_ObjectID)) {
        Placed placed;
        placed.element = *HostElements::Record(guid);
        const HostMemo memo = *HostElements::Memo(guid);
        for (const HostLibParam& p : memo.params) placed.params[p.name] = p;
        objects.push_back(std::move(placed));
    }
    return objects;
}
// The schedule objects of the current database in creation order.
inline std::vector<Placed> PlacedSchedules()
{
    std::vector<Placed> schedules;
    for (Placed& placed : PlacedObjects()) {
        if (placed.Part() == "OrvekSoftwareAreaSchedule") schedules.push_back(std::move(placed));
    }
    return schedules;
}

// Whether the element carries the add-on's element record: type tag 700, version 1.
inline bool Tagged(const API_Guid& guid)
{
    const std::vector<char> bytes = HostElements::UserDataBytes(guid);
    return HostElements::UserDataVersion(guid) == 1 && bytes.size() == 4 && bytes[0] == static_cast<char>(0xBC) &&
           bytes[1] == 0x02 && bytes[2] == 0 && bytes[3] == 0;
}


// How many parameter changes ('CHGP') of the name the host received from the first `from` ones on.
inline int ChangesOf(const char* name, std::size_t from = 0)
{
    const std::vector<HostParamChange>& changes = HostLibrary::Changes();
    int count = 0;
    for (std::size_t i = from; i < changes.size(); ++i) count += changes[i].name == name ? 1 : 0;
    return count;
}
