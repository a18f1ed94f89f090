// Project environment of the stand-in host, for tests and the command-line
// host: stories, the project file, teamwork and the place.
//
// A reset project is untitled, not a teamwork project, and has one story,
// index 0 at level 0.0 named "1F", which is current.
#pragma once

#include "APIEnvironment.hpp"

#include <vector>

namespace HostProject {

// Stories firstIndex, firstIndex + 1, ... with the levels and names (as many
// as levels; missing names are empty). The current story becomes the one of
// index 0 when it exists, else the first.
void SetStories(short firstIndex, const std::vector<double>& levels, const std::vector<GS::UniString>& names = {});
short CurrentStory();
void SetCurrentStory(short index);

// A saved solo project at the file's location, or an untitled one again.
void SetSaved(const IO::Location& projectFile);
void SetUntitled();

// Teamwork: a teamwork project has a connection; userId is the user's
// team-member id. Reservations need the project online.
void SetTeamwork(bool teamwork, short userId = 1, bool online = true);
void SetOnline(bool online);

API_PlaceInfo Place();
void SetPlace(const API_PlaceInfo& place);

}  // namespace HostProject
