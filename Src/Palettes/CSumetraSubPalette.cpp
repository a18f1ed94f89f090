/*
 * Ties a sub-palette to the main palette: construction borrows its project data and busy flag by
 * pointer, and leaving brings the main palette back.
 */
#include "CSumetraSubPalette.h"

#include "CSumetraPalette.h"

namespace {

// Host-control flag of the sub-palettes' modeless windows.
constexpr GSFlags kSubPaletteFlag = 4;

}  // namespace

CSumetraSubPalette::CSumetraSubPalette(short resId, CDGPaletteCore* parent)
    : CDGPaletteCore(resId), m_main(dynamic_cast<CSumetraPalette*>(parent))
{
    m_controlFlags |= kSubPaletteFlag;
    if (m_main != nullptr) {
        m_param = &m_main->Param();
        m_busy = &m_main->BusyFlag();
    }
}

short CSumetraSubPalette::BackToMainPalette(short item)
{
    // A main palette that is not on stays hidden.
    if (m_main != nullptr && m_main->IsOn()) m_main->ShowPalette();
    return item;
}
