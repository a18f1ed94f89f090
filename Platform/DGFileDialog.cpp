// DG file dialogs and the host's file types, answered and recorded for tests.
#include "DGFileDialog.hpp"

#include "DGState.hpp"
#include "PlatformState.hpp"

using namespace DGModel;

namespace {

struct RegisteredType {
    FTM::GroupID group = FTM::RootGroup;
    GS::UniString extension;
    GS::UniString description;
};

// The list is a function-local static, built on first use. It is therefore ready even if another
// file registers a type during static initialization.
std::vector<RegisteredType>& Types()
{
    static std::vector<RegisteredType> types;
    return types;
}

void ResetFileTypes() { Types().clear(); }

// Hands ResetFileTypes to the platform reset when the program starts. Clearing the list ends all
// ids given out before, and numbering starts again at 1.
const PlatformResetRegistration registration(&ResetFileTypes);

}  // namespace

namespace FTM {

// Null strings become empty ones. The unnamed pointer and string arguments are ignored.
FileType::FileType(const char* description, const char* extension, UInt32 macType, UInt32 macCreator, Int32 iconId,
                   void*, const char*, bool extensionRequired)
    : description_(description != nullptr ? description : "", CC_Default),
      extension_(extension != nullptr ? extension : "", CC_Default),
      macType_(macType),
      macCreator_(macCreator),
      iconId_(iconId),
      extensionRequired_(extensionRequired)
{
}

FileTypeManager::FileTypeManager(const char* name) : name_(name != nullptr ? name : "", CC_Default) {}

// A type's id is its place in the list plus 1. Only the group and the extension, compared without
// case, decide a match; the description and the Mac codes play no part.
TypeID FileTypeManager::SearchForType(const FileType& type, GroupID group) const
{
    const auto& types = Types();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].group == group && types[i].extension.IsEqual(type.GetExtension(), CS_CaseInsensitive)) {
            return static_cast<TypeID>(i + 1);
        }
    }
    return UnknownType;
}

TypeID FileTypeManager::AddType(const FileType& type, GroupID group)
{
    const TypeID existing = SearchForType(type, group);
    // Adding a type twice returns the first id and keeps the first description. After "pdf" got id
    // 1, "PDF" in the same group gives 1 again, while another group gets a new id.
    if (existing != UnknownType) return existing;
    Types().push_back({group, type.GetExtension(), type.GetDescription()});
    return static_cast<TypeID>(Types().size());
}

GS::UniString ExtensionOf(TypeID type)
{
    const auto& types = Types();
    // Ids run from 1 to the size of the list. Any other value gives an empty string, which
    // AddFilter takes as the sign of an unknown type.
    if (type < 1 || type > static_cast<TypeID>(types.size())) return GS::UniString();
    return types[static_cast<std::size_t>(type - 1)].extension;
}

}  // namespace FTM

namespace DG {

FileDialog::FileDialog(Type type) : type_(type) {}

GS::UIndex FileDialog::AddFilter(FTM::TypeID type, Int32 extensionOption)
{
    // A type registered with an empty extension is refused here as well, since it cannot be told
    // from an unknown id.
    if (FTM::ExtensionOf(type).IsEmpty()) {
        Fault("FileDialog::AddFilter: unknown file type " + std::to_string(type));
        return GS::MaxUIndex;
    }
    filters_.push_back({type, extensionOption, GS::UniString()});
    return static_cast<GS::UIndex>(filters_.size() - 1);
}

void FileDialog::SetFilterText(GS::UIndex filter, const GS::UniString& text)
{
    if (filter >= filters_.size()) {
        Fault("FileDialog::SetFilterText: no filter " + std::to_string(filter));
        return;
    }
    filters_[filter].text = text;
}

bool FileDialog::SetFolder(const IO::Location& folder)
{
    // An empty location is refused and a folder set earlier stays in force.
    if (folder.IsEmpty()) return false;
    folder_ = folder;
    return true;
}

bool FileDialog::SelectFile(const IO::Location& file)
{
    if (file.IsEmpty()) return false;
    preselected_ = file;
    return true;
}

bool FileDialog::Invoke()
{
    State& state = Dg();
    DGTest::FileDialogRecord record;
    record.type = type_;
    record.title = title_;
    // Extensions are looked up at this point, not in AddFilter, so the record shows the types as
    // registered when the dialog runs.
    for (const Filter& filter : filters_) record.filters.push_back({FTM::ExtensionOf(filter.type), filter.text});
    record.folder = folder_;
    record.preselected = preselected_;
    // Cleared first so that a dialog invoked again and then cancelled does not still offer the
    // file from its previous run.
    selection_.clear();
    if (state.fileAnswers.empty()) {
        Fault("unexpected file dialog (type " + std::to_string(type_) + "), answered as cancelled");
    } else {
        record.answer = state.fileAnswers.front();
        state.fileAnswers.pop_front();
        // An answer without a location means cancelled and leaves the selection empty. One answer
        // adds one location, so even the multi types select a single entry.
        if (record.answer) selection_.push_back(*record.answer);
    }
    state.fileDialogs.push_back(record);
    return !selection_.empty();
}

const IO::Location& FileDialog::GetSelectedFile(GS::UIndex index) const
{
    // Static, so that the returned reference stays valid after the call. A reference into
    // selection_ lasts only until the next Invoke or the end of the dialog object.
    static const IO::Location none;
    if (index >= selection_.size()) {
        Fault("FileDialog::GetSelectedFile: no selected file " + std::to_string(index));
        return none;
    }
    return selection_[index];
}

}  // namespace DG
