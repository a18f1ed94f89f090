#pragma once

#include "UniString.hpp"

// Asks the question in the add-on's alert (title "スメトラ", buttons "はい" and "いいえ"); true when the user
// answers "はい".
bool GSAskYesNo(const GS::UniString& text);
