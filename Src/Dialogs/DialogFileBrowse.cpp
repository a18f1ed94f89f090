/*
 * Runs the host's file dialog for one kind of file, with a filter on its extension, and returns
 * the chosen path.
 */
#include "DialogFileBrowse.h"

#include "DGFileDialog.hpp"
#include "FileTypeManager.hpp"
#include "IOLocation.hpp"

bool DoBrowseFile(const CFileBrowseKind& kind, bool open, GS::UniString& path)
{
    const IO::Location location(path);
    const GS::UniString managerName(open ? kind.openName : kind.saveName);
    FTM::FileTypeManager manager(managerName.ToCStr(CC_Default).Get());
    const FTM::FileType type(nullptr, kind.extension, 0, 0, 0, nullptr, nullptr, true);
    // Searched for first, so the type is added only when the manager does not know it yet.
    FTM::TypeID typeId = manager.SearchForType(type, FTM::RootGroup);
    if (typeId == FTM::UnknownType) typeId = manager.AddType(type, FTM::RootGroup);

    DG::FileDialog dialog(open ? DG::FileDialog::OpenFile : DG::FileDialog::Save);
    const GS::UIndex filter = dialog.AddFilter(typeId, 1);
    dialog.SetFilterText(filter, GS::UniString(kind.filterText));
    // A copy is cut down to the folder, because SelectFile still needs the full location; if
    // cutting fails, no folder is set.
    IO::Location folder = location;
    if (folder.DeleteLastLocalName() == NoError) dialog.SetFolder(folder);
    dialog.SelectFile(location);
    if (!dialog.Invoke() || dialog.GetSelectionCount() < 1) return false;
    return dialog.GetSelectedFile(0).ToPath(&path) == NoError;
}
