#pragma once

#include "ACAPI.hpp"
#include "CKivCoord3D.h"
#include "CMyUserData.h"

#include <utility>
#include <vector>

// A region of a grid: the index pairs (i, j) of its outline in order, the last repeating the first.
using BLOCKtag = std::vector<std::pair<int, int>>;

// A source of a grid of 3-D points (columns 0 .. nx, rows 0 .. ny) from which a mesh with level lines is
// built: over the whole grid, or over a region of it.
class CGSCreateMeshCore {
public:
    static constexpr short kDefaultMeshSetting = 3;

    CGSCreateMeshCore() = default;
    virtual ~CGSCreateMeshCore() = default;

    // The number of grid columns nx and rows ny, and the grid point at (i, j), 0 <= i <= nx, 0 <= j <= ny.
    virtual int GetNX() = 0;
    virtual int GetNY() = 0;
    virtual CKivCoord3D GetPoint(int i, int j) = 0;

    // A mesh of the whole grid on the default story: its border as the contour, a level line along every
    // inner column and every inner row. A material of 0 keeps the default's, a layer of 0 the default layer.
    // The tag record is required (APIERR_BADPARS without one); it is written to the mesh, and an observer is
    // attached when asked. A grid of no cells is refused (APIERR_BADPARS).
    [[nodiscard]] GSErrCode DoCreate(short material, short layer, CMyUserDataCore* tag, bool observe);
    // The same over a region, on the story m_story: the region's outline is the contour and its level lines
    // those of GetLevelLines. A region that is not a closed outline of three pairs or more within the grid is
    // refused (APIERR_BADPARS).
    [[nodiscard]] GSErrCode DoCreate2(const BLOCKtag& region, short material, short layer, CMyUserDataCore* tag,
                                      bool observe);
    // The level lines of a region: along each inner column, then each inner row, the runs of grid points
    // inside its outline, each with the point before it and the boundary point that ends it.
    std::vector<std::vector<CKivCoord3D>> GetLevelLines(const BLOCKtag& region);

    short m_meshSetting = kDefaultMeshSetting;  // written to the mesh's skirt setting
    short m_story = 0;                         // story of DoCreate2

private:
    bool IsRegion(const BLOCKtag& region);
    [[nodiscard]] GSErrCode Create(const std::vector<CKivCoord3D>& contour,
                                   const std::vector<std::vector<CKivCoord3D>>& lines, bool defaultStory,
                                   short material, short layer, CMyUserDataCore* tag, bool observe);
};
