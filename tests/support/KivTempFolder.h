#pragma once

#include <string>
#include <vector>

// A fresh, empty folder for one test, removed with everything in it when the object goes.
class KivTempFolder {
public:
    KivTempFolder();
    ~KivTempFolder();
    KivTempFolder(const KivTempFolder&) = delete;
    KivTempFolder& operator=(const KivTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Writes the bytes to the file, replacing it.
    void WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    // The file's bytes; empty when it cannot be read.
    std::vector<unsigned char> ReadFile(const std::string& name) const;

private:
    std::string m_path;
};
