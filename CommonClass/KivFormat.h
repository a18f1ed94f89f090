#pragma once

#include <string>

// printf-style formatting into a string of any length (the "C" locale's number forms).
std::string KivFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
