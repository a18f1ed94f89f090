// The dialogs that items 1 to 5 of the main palette open. Each function below is the one place where its dialog
// is made and run; an item whose dialog is not made here does nothing.
#include "CDlgSettingFloor.h"
#include "CSumetraPalette.h"

#include "CDlgEnvironment.h"
#include "CDlgOutputToWorksheet.h"
#include "CDlgSelectTree.h"

// Item 1: CDlgSettingFloor on copies of the floors and their common flag; on OK, ApplyFloorSettings.
int CSumetraPalette::RunFloorDialog(short)
{
    CDlgSettingFloor dialog(&m_param);
    if (dialog.DoModal() == DG_OK) {
        ApplyFloorSettings(dialog.GetFloors(), dialog.GetFloors().m_perFloor);
    }
    return NoError;
}

// Item 2: DoFloorCopy with the project data's FloorCopy (its dialog and the copying).
int CSumetraPalette::RunFloorCopy(short)
{
    return DoFloorCopy([this] { return m_param.FloorCopy(); });
}

// Item 3: CDlgOutputToWorksheet on copies of the output choices; on OK the choices are taken back and written with
// the project data, then the output they ask for runs. The CSV output tells its own outcome; the worksheets'
// error is the command's.
int CSumetraPalette::RunOutput(short)
{
    // The Excel kind cannot be chosen: a project that holds it opens the dialog on the worksheets.
    if (m_param.m_outputKind == CDlgOutputToWorksheet::KindExcel) {
        m_param.m_outputKind = CDlgOutputToWorksheet::KindWorksheet;
    }
    CDlgOutputToWorksheet dialog(&m_param);
    if (dialog.DoModal() != DG_OK) return NoError;
    dialog.CopyChoicesTo(m_param);
    if (const int err = m_param.SaveData()) return err;
    switch (m_param.m_outputKind) {
    case CDlgOutputToWorksheet::KindExcel: return m_param.ToExcel();
    case CDlgOutputToWorksheet::KindCsv: m_param.ToCsv(); return NoError;
    default: {
        // The output changes the data (the records of floors the elements lacked): it is stored again.
        const int err = m_param.Output();
        const int stored = m_param.SaveData();
        return err != NoError ? err : stored;
    }
    }
}

// Item 4: CDlgEnvironment on a copy of the settings in use, a copy of the stored settings copy, the settings
// path and the calculation patterns; on OK, ApplySettings.
int CSumetraPalette::RunSettingsDialog(short dialId)
{
    CDlgEnvironment dialog(&m_param);
    dialog.m_env = m_param.m_env;
    dialog.m_envLoaded = m_param.m_envLoaded;
    dialog.m_path = m_param.m_envPath;
    dialog.m_patternsAtOpening = m_param.m_env.m_patterns;
    if (dialog.DoModal() != DG_OK) return NoError;
    return ApplySettings(dialId, dialog.m_env, dialog.m_envLoaded, dialog.m_path, dialog.m_patternsAtOpening);
}

// Item 5: CDlgSelectTree on the project data, at the first pattern and the given layer; on OK, the chosen
// pattern and layer.
bool CSumetraPalette::ChoosePattern(short, int& pattern, short& layer)
{
    CDlgSelectTree dialog(&m_param);
    dialog.m_pattern = pattern;
    dialog.m_layer = layer;
    if (dialog.DoModal() != DG_OK) return false;
    pattern = dialog.m_pattern;
    layer = dialog.m_layer;
    return true;
}
