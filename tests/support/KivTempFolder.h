#pragma once

#include <string>
#include <vector>

#include "CKivFileIO.h"
#include "PlatformFixture.h"

// A reset stand-in host with a fresh, empty folder for one test, removed with everything in it when the object
// goes. The folder is the sandbox's root; its special locations are set as PlatformSandbox sets them.
class KivTempFolder {
public:
    const PlatformSandbox& Sandbox() const { return m_sandbox; }
    std::string Path() const { return m_sandbox.Root().string(); }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return Path() + "/" + name; }
    // Writes the bytes to the file, replacing it.
    void WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    // The file's bytes; empty when it cannot be read.
    std::vector<unsigned char> ReadFile(const std::string& name) const;

    // The bytes that the value's SaveData(CKivFileIO&) writes into a new file of the folder; empty when the file
    // cannot be made or the record not written.
    template <class T>
    std::vector<unsigned char> SavedBytes(const T& value, const std::string& name = "saved.bin") const
    {
        {
            CKivFileIO file;
            if (!file.Create(File(name).c_str()) || !value.SaveData(file)) {
                return {};
            }
        }
        return ReadFile(name);
    }
    // Writes the bytes to a file of the folder and opens it for reading in `file`; false when it cannot be
    // opened.
    bool OpenWith(CKivFileIO& file, const std::vector<unsigned char>& bytes, const std::string& name = "in.bin") const
    {
        WriteFile(name, bytes);
        return file.Open(File(name).c_str());
    }

private:
    PlatformSandbox m_sandbox;
};
