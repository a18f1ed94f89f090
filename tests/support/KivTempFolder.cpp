#include "KivTempFolder.h"

#include <fstream>
#include <iterator>

void KivTempFolder::WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) const
{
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
