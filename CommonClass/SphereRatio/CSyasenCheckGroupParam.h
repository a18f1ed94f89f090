#pragma once

#include "CKivBlockCubeArray.h"
#include "CSphereRatioParam.h"

// A group of setback-check block sets checked together: its generated blocks (like a block set's blocks), its
// envelope (the region its planned-building blocks are clipped to) and its check points, each with its own
// blocks. The caller builds and keeps it; the planned-building operations of the block set fill it.
class CSyasenCheckGroupParam {
public:
    CKivBlockCubeArray blocks;
    CKivBlockCubeArray baseBlocks;
    CSphereRatioParamArray chkPoints;
};
