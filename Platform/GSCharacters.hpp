// Character and narrow-text calls of the host (CH*) and the UTF-16 string
// functions GS::ucs*.
#pragma once

#include "GSTypes.hpp"

// Compares two NUL-terminated texts byte by byte like strcmp: 0 when equal,
// negative when a sorts first. CS_CaseInsensitive folds the ASCII letters.
// A null text counts as empty.
int CHCompareASCII(const char* a, const char* b, GSCharCaseType caseType = CS_CaseSensitive);

// The first byte ch in the NUL-terminated text, null when there is none
// (ch 0 is never found). A plain byte search.
const char* CHSearchCharLeft(const char* text, char ch);
char* CHSearchCharLeft(char* text, char ch);

// Converts UTF-16 (sourceLength units, or up to the NUL when negative) into
// narrow text of the code. Used in two passes: with dest null (or destSize
// below 1) it returns the bytes the result needs including its NUL; with a
// buffer it writes the text and its NUL, cutting the text at a character
// boundary when the buffer is too small, and returns the bytes written
// including the NUL. Characters the code cannot represent become "?".
// A null source gives 0.
Int32 CHUnicode2ANSI(const GS::uchar_t* source, Int32 sourceLength, char* dest, Int32 destSize,
                     GSCharCode code = CC_Default);

// Copies the NUL-terminated narrow text into dest of destSize bytes, cut so
// that text and NUL fit without splitting a character of the code. Source
// and dest may be the same buffer. Returns the bytes copied without the NUL;
// 0 (and nothing written) for destSize below 1 or a null argument.
Int32 CHTruncate(const char* source, char* dest, Int32 destSize, GSCharCode code = CC_Default);

namespace GS {

USize ucslen(const uchar_t* text);
// Copies the text with its NUL; returns dest.
uchar_t* ucscpy(uchar_t* dest, const uchar_t* source);
// strncpy for UTF-16: copies at most count units; when the text is shorter
// the rest of the count is filled with NULs, otherwise no NUL is written.
uchar_t* ucsncpy(uchar_t* dest, const uchar_t* source, USize count);
// Code-unit comparison like strcmp.
int ucscmp(const uchar_t* a, const uchar_t* b);

}  // namespace GS
