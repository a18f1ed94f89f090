#include "KivTempFolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <iterator>

void KivTempFolder::WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    // A new file rather than a truncated one: truncating a file that holds data makes the file system write it
    // out first, which costs milliseconds per fixture.
    std::error_code ignored;
    std::filesystem::remove(File(name), ignored);
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void KivTempFolder::WriteFile(const std::string& name, const std::string& text) const
{
    WriteFile(name, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<unsigned char> KivTempFolder::ReadFile(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
