#include "KivTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

KivTempFolder::KivTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kivtest-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = pattern;
}

KivTempFolder::~KivTempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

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
