/*
 * Moves whole files between memory and the sandbox folder; both writers end in WriteFileBytes,
 * which also offers the bytes as a fuzz seed.
 */
#include "KivTempFolder.h"

#include "FileBytes.h"

#include <fstream>
#include <iterator>

void KivTempFolder::WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    WriteFileBytes(File(name), bytes);
}

void KivTempFolder::WriteFile(const std::string& name, const std::string& text) const
{
    WriteFile(name, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<unsigned char> KivTempFolder::ReadFile(const std::string& name) const
{
    // A file that cannot be opened yields no characters, hence an empty result.
    std::ifstream in(File(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
