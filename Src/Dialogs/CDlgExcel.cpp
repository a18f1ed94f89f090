/*
 * Shows a template path and replaces it when the user picks another file. The path lives in the
 * dialog object: DoBrowse changes it after a successful choice, and UpdateData then writes it to
 * the screen.
 */
#include "CDlgExcel.h"

#include "DGFileDialog.hpp"
#include "FileTypeManager.hpp"
#include "IOLocation.hpp"

void CDlgExcel::DoMsgInit(short dialId)
{
    UpdateData(dialId, false);
    EnableItem(dialId, ItemPath, true);
    EnableItem(dialId, ItemBrowse, true);
}

bool CDlgExcel::UpdateData(short dialId, bool save)
{
    // The path changes only through the file dialog.
    if (!save) SetItemText(dialId, ItemPath, m_path);
    return true;
}

short CDlgExcel::DoMsgClick(short dialId, short item, long long msgData)
{
    if (item == ItemBrowse) {
        DoBrowse(dialId);
        return 0;
    }
    return CDGDlgCore::DoMsgClick(dialId, item, msgData);
}

void CDlgExcel::DoBrowse(short dialId)
{
    FTM::FileTypeManager manager(GS::UniString(u"スメトラ　EXCELテンプレートファイル").ToCStr(CC_Default).Get());
    const auto typeOf = [&manager](const char* extension) {
        // A type the manager already knows is reused, and one is added only when the search finds
        // nothing.
        const FTM::FileType type(nullptr, extension, 0, 0, 0);
        const FTM::TypeID found = manager.SearchForType(type, FTM::RootGroup);
        return found != FTM::UnknownType ? found : manager.AddType(type, FTM::RootGroup);
    };
    DG::FileDialog dialog(DG::FileDialog::OpenFile);
    dialog.SetFilterText(dialog.AddFilter(typeOf("xls")), GS::UniString(u"Excelﾌｧｲﾙ (*.xls)"));
    dialog.SetFilterText(dialog.AddFilter(typeOf("xlsx")), GS::UniString(u"Excelﾌｧｲﾙ (*.xlsx)"));
    const IO::Location file(m_path);
    IO::Location folder = file;
    // The folder is set only when a last name could be cut off the path; otherwise the dialog
    // keeps its own starting folder.
    if (folder.DeleteLastLocalName() == NoError) dialog.SetFolder(folder);
    dialog.SelectFile(file);
    GS::UniString chosen;
    // The count is tested before the first file is read. Cancelling, or a failed conversion,
    // leaves the old path.
    if (!dialog.Invoke() || dialog.GetSelectionCount() < 1 || dialog.GetSelectedFile(0).ToPath(&chosen) != NoError) {
        return;
    }
    m_path = chosen;
    UpdateData(dialId, false);
}
