// The main palette's commands: the buttons and pop-ups of items 1 to 17.
#include "CSumetraPalette.h"

#include "CSumetraPaletteIds.h"

using namespace MainPaletteItem;

short CSumetraPalette::DoMsgClick(short, short item, long long)
{
    switch (item) {
    case AutoDivision: ShowSubPalette(Sub::AutoDivision); break;
    case AreaFigures: ShowSubPalette(Sub::AreaFigures); break;
    case CalculationTree: ShowSubPalette(Sub::CalculationTree); break;
    default: break;
    }
    // The palette stays open whatever was pressed: it closes through the menu command.
    return 0;
}

void CSumetraPalette::DoMsgChange(short, short, long long) {}
