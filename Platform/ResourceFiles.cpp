/*
 * Lists a folder's files by extension and reads a file whole, reporting failure as false.
 */
#include "ResourceFiles.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ResourceFiles {

bool List(const std::filesystem::path& folder, const char* extension, std::vector<std::filesystem::path>* files)
{
    files->clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == extension) files->push_back(entry.path());
    }
    // When the folder cannot be opened the iterator equals the end, so the loop is skipped and
    // only ec tells.
    if (ec) {
        files->clear();
        return false;
    }
    // Directory iteration has no specified order.
    std::sort(files->begin(), files->end());
    return true;
}

bool Read(const std::filesystem::path& file, std::string* text)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return in.good() || in.eof();
}

}  // namespace ResourceFiles
