// File types of the host (FTM): a host-wide set of file types, found by their
// extension, that file dialogs use as filters. Reset with the stand-in.
#pragma once

#include "GSTypes.hpp"
#include "UniString.hpp"

#include <string>

namespace FTM {

using TypeID = Int32;
using GroupID = Int32;

inline constexpr TypeID UnknownType = 0;
inline constexpr GroupID RootGroup = 0;

// A file type; the texts are narrow texts of the host's default code.
class FileType {
public:
    FileType(const char* description, const char* extension, UInt32 macType, UInt32 macCreator, Int32 iconId,
             void* detector = nullptr, const char* mimeType = nullptr, bool extensionRequired = false);

    const GS::UniString& GetDescription() const { return description_; }
    const GS::UniString& GetExtension() const { return extension_; }
    bool IsExtensionRequired() const { return extensionRequired_; }

private:
    GS::UniString description_;
    GS::UniString extension_;
    UInt32 macType_;
    UInt32 macCreator_;
    Int32 iconId_;
    bool extensionRequired_;
};

class FileTypeManager {
public:
    explicit FileTypeManager(const char* name);

    const GS::UniString& GetName() const { return name_; }
    // The id of the host's type of the same extension (ASCII case ignored) in
    // the group, UnknownType when there is none.
    TypeID SearchForType(const FileType& type, GroupID group = RootGroup) const;
    // Adds the type to the group and returns its id (the existing id when the
    // group already has the extension).
    TypeID AddType(const FileType& type, GroupID group = RootGroup);

private:
    GS::UniString name_;
};

// The extension of a registered type ("" for an unknown id).
GS::UniString ExtensionOf(TypeID type);

}  // namespace FTM
