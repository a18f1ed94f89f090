#pragma once

#include <string>

// The INI-file reader the common library was written against, under the Windows names.

// Finds the value of the key in the section of the INI file at the path. Lines are cut at their first carriage
// return; a header line must equal "[section]" as a whole (ASCII case ignored); inside the section, lines are
// cut at their first ";" and split on "=" into key and value, neither trimmed. False for a missing file,
// section or key.
bool GetProfileString(const char* path, const char* section, const char* key, std::string& value);
// Copies the value found, else def, into dst: at most size - 1 bytes and a NUL. Returns 0.
unsigned GetPrivateProfileString(const char* section, const char* key, const char* def, char* dst, unsigned size,
                                 const char* path);
// The number at the start of the value found, else def.
int GetPrivateProfileInt(const char* section, const char* key, int def, const char* path);
// Writes nothing; returns 0.
int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* path);
