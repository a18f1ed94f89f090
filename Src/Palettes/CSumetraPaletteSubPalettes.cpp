// The main palette's sub-palettes: made at the first press of their buttons, kept until unload, and told of
// every change through the update hints.
#include "CSumetraPalette.h"

#include "CSumetraFunc1.h"
#include "CSumetraFunc2.h"
#include "CSumetraFunc3.h"

namespace {

std::size_t Index(CSumetraPalette::Sub which) { return static_cast<std::size_t>(which); }

}  // namespace

std::unique_ptr<CSumetraSubPalette> CSumetraPalette::MakeSubPalette(Sub which)
{
    // Each sub-palette is made here with this palette as its parent. A slot without a palette leaves its button
    // without effect.
    switch (which) {
    case Sub::AreaFigures: return std::make_unique<CSumetraFunc1>(this);
    case Sub::CalculationTree: return std::make_unique<CSumetraFunc2>(this);
    case Sub::AutoDivision: return std::make_unique<CSumetraFunc3>(this);
    default: return nullptr;
    }
}

CSumetraSubPalette* CSumetraPalette::GetSubPalette(Sub which) const { return m_subPalettes[Index(which)].get(); }

void CSumetraPalette::ShowSubPalette(Sub which)
{
    std::unique_ptr<CSumetraSubPalette>& slot = m_subPalettes[Index(which)];
    if (slot == nullptr) slot = MakeSubPalette(which);
    if (slot == nullptr) return;
    HidePalette();
    slot->OpenPalette();
}

void CSumetraPalette::SendUpdateMessage(HINT hint)
{
    for (const auto& sub : m_subPalettes) {
        if (sub != nullptr && sub->IsOn()) sub->OnUpdate(hint);
    }
}
