// The main palette's whole-data export and import. No button or menu item reaches them.
#include "CSumetraPalette.h"

const GS::uchar_t* const CSumetraPalette::WholeDataPath = u"c:\\temp\\Sumetra.dat";

int CSumetraPalette::Export()
{
    return m_param.Export(GS::UniString(WholeDataPath));
}

int CSumetraPalette::Import()
{
    const int result = m_param.Import(GS::UniString(WholeDataPath));
    if (result == NoError) {
        SetTreeItem();
        if (IsOn()) SetRoundTypeItem(m_dialId);
        SendUpdateMessage(HINT_FLOORS);
    }
    return result;
}
