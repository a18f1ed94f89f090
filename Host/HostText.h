// Texts between the stand-in's UTF-16 and the scenario's UTF-8, and numbers as the transcript prints them.
#pragma once

#include "UniString.hpp"

#include <string>
#include <vector>

std::string Utf8(const GS::UniString& text);
GS::UniString FromUtf8(const std::string& text);
// The shortest text that reads back as the same number, in the "C" locale ("12.5", "3", "-0.25").
std::string NumberText(double value);
// A text as the transcript quotes it: in double quotes, with \", \\, \n and \t escaped.
std::string Quoted(const std::string& text);
// Words for a message: "a, b, c", the first most of them, "(none)" for none.
std::string Joined(const std::vector<std::string>& words, std::size_t most = 40);
