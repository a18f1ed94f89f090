#pragma once

#include <string>
#include <string_view>

#include "UniString.hpp"

// Narrow texts of stored records (the archives' texts, the names of older records, the pattern text file) kept
// byte for byte through a load and a save.
//
// A stored text need not be valid in its code: a file written elsewhere, or damaged, can hold bytes that decode
// to nothing. The host's conversion turns such bytes into U+FFFD and writes that back as "?", so the original bytes
// would be lost at the first save. Here each byte that cannot be decoded is held in the text as one reserved code
// point, U+DC80 to U+DCFF for the bytes 0x80 to 0xFF (a low surrogate without its high one, which no decoded text
// contains), and written back as that byte. Every other character converts as the host converts it.

// The text of the stored bytes in the code (0 and 32: code page 932; 99: UTF-8).
GS::UniString DecodeStoredText(std::string_view bytes, GSCharCode code);
// The stored bytes of the text in the code: the reserved code points as their bytes, every other character as the
// host converts it ("?" for one the code cannot hold).
std::string EncodeStoredText(const GS::UniString& text, GSCharCode code);
