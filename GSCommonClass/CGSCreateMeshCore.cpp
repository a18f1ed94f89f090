/*
 * Turns a grid of points, supplied by a derived class through GetNX, GetNY and GetPoint, into a
 * host mesh element. DoCreate walks the border of the whole grid and its inner lines; DoCreate2
 * takes a checked index outline and gets its inner lines from GetLevelLines. Both hand a closed
 * contour and a list of level lines to Create, which fills the host's element and memo, creates
 * the mesh, then writes the tag and attaches the observer. m_meshSetting is read for either kind
 * of mesh and m_story for regions only, so set them beforehand.
 */
#include "CGSCreateMeshCore.h"

#include "CGSElementMemo.h"
#include "CGSUtil.h"
#include "CKivArea.h"

#include <algorithm>

namespace {

constexpr double kInsideTolerance = 1e-5;

// Copies the values into a new host handle, or returns null when there is no memory; Create tests
// all its handles together afterwards.
template <class T>
T** NewHandle(const std::vector<T>& values)
{
    auto** handle = reinterpret_cast<T**>(BMAllocateHandle(static_cast<GSSize>(values.size() * sizeof(T)), ALLOCATE_CLEAR, 0));
    if (handle != nullptr) std::copy(values.begin(), values.end(), *handle);
    return handle;
}

}  // namespace

GSErrCode CGSCreateMeshCore::DoCreate(short material, short layer, CMyUserDataCore* tag, bool observe)
{
    const int nx = GetNX();
    const int ny = GetNY();
    if (nx < 1 || ny < 1) return APIERR_BADPARS;
    std::vector<CKivCoord3D> contour;
    // Each side stops one point short of the corner where the next begins, so no corner is
    // doubled. With nx = 2 and ny = 1 the walk is (0,0), (1,0), (2,0), (2,1), (1,1), (0,1), and
    // the closing (0,0) makes 7 points.
    for (int i = 0; i < nx; ++i) contour.push_back(GetPoint(i, 0));
    for (int j = 0; j < ny; ++j) contour.push_back(GetPoint(nx, j));
    for (int i = nx; i >= 1; --i) contour.push_back(GetPoint(i, ny));
    for (int j = ny; j >= 1; --j) contour.push_back(GetPoint(0, j));
    contour.push_back(contour.front());

    std::vector<std::vector<CKivCoord3D>> lines;
    // Columns 0 and nx are already in the contour, so a grid one cell wide gets no column lines.
    for (int i = 1; i < nx; ++i) {
        std::vector<CKivCoord3D> line;
        for (int j = 0; j <= ny; ++j) line.push_back(GetPoint(i, j));
        lines.push_back(std::move(line));
    }
    for (int j = 1; j < ny; ++j) {
        std::vector<CKivCoord3D> line;
        for (int i = 0; i <= nx; ++i) line.push_back(GetPoint(i, j));
        lines.push_back(std::move(line));
    }
    return Create(contour, lines, true, material, layer, tag, observe);
}

GSErrCode CGSCreateMeshCore::DoCreate2(const BLOCKtag& region, short material, short layer, CMyUserDataCore* tag,
                                       bool observe)
{
    // Has to precede the loop, which passes the pairs to GetPoint unchecked.
    if (!IsRegion(region)) return APIERR_BADPARS;
    std::vector<CKivCoord3D> contour;
    for (const auto& [i, j] : region) contour.push_back(GetPoint(i, j));
    return Create(contour, GetLevelLines(region), false, material, layer, tag, observe);
}

bool CGSCreateMeshCore::IsRegion(const BLOCKtag& region)
{
    const int nx = GetNX();
    const int ny = GetNY();
    // Four pairs are three corners and the repeated first one. The size test also keeps front()
    // and back() off an empty vector.
    if (region.size() < 4 || region.front() != region.back()) return false;
    return std::all_of(region.begin(), region.end(),
                       [nx, ny](const auto& p) { return p.first >= 0 && p.first <= nx && p.second >= 0 && p.second <= ny; });
}

std::vector<std::vector<CKivCoord3D>> CGSCreateMeshCore::GetLevelLines(const BLOCKtag& region)
{
    std::vector<std::vector<CKivCoord3D>> lines;
    if (!IsRegion(region)) return lines;
    CKivArea<CKivCoord3D> outline;
    // Leaves out the closing pair, so the outline holds its first corner once.
    for (std::size_t k = 0; k + 1 < region.size(); ++k) outline.push_back(GetPoint(region[k].first, region[k].second));
    outline.SetMaxMin();
    outline.SetArea();

    // One grid line: the runs of inside points, each from the point before the first inside one to the first
    // point that is not inside, taken when it lies on the boundary.
    auto scan = [&](int count, auto point) {
        std::vector<CKivCoord3D> run;
        bool open = false;
        for (int k = 0; k <= count; ++k) {
            const CKivCoord3D p = point(k);
            const int at = outline.InArea(p, 0.0, kInsideTolerance);
            if (!open) {
                if (at != 1) continue;
                open = true;
                run.clear();
                // The preceding point is taken without a test of its own. If InArea gives 0, -1,
                // 1, 1, -1, 0 along a line, the run is points 1 to 4. When one boundary point
                // parts two runs, it ends the first and also starts the second.
                if (k > 0) run.push_back(point(k - 1));
                run.push_back(p);
            } else if (at == 1) {
                run.push_back(p);
            } else {
                if (at == -1) run.push_back(p);
                lines.push_back(run);
                open = false;
            }
        }
        // The grid line ended while still inside, so the run is kept without a closing boundary
        // point.
        if (open) lines.push_back(run);
    };
    int iMin = region.front().first;
    int iMax = iMin;
    int jMin = region.front().second;
    int jMax = jMin;
    for (const auto& [i, j] : region) {
        iMin = std::min(iMin, i);
        iMax = std::max(iMax, i);
        jMin = std::min(jMin, j);
        jMax = std::max(jMax, j);
    }
    const int nx = GetNX();
    const int ny = GetNY();
    // Only columns strictly between the extremes are scanned: a region over columns 2 to 5 scans 3
    // and 4. Each scan covers the full grid line and leaves it to InArea to drop what lies
    // outside.
    for (int i = iMin + 1; i < iMax; ++i) scan(ny, [this, i](int j) { return GetPoint(i, j); });
    for (int j = jMin + 1; j < jMax; ++j) scan(nx, [this, j](int i) { return GetPoint(i, j); });
    return lines;
}

GSErrCode CGSCreateMeshCore::Create(const std::vector<CKivCoord3D>& contour,
                                    const std::vector<std::vector<CKivCoord3D>>& lines, bool defaultStory,
                                    short material, short layer, CMyUserDataCore* tag, bool observe)
{
    // The tag is used only after the mesh exists, so a null one is refused before anything is
    // created.
    if (tag == nullptr) return APIERR_BADPARS;
    API_Element mesh = {};
    CGSElementMemo memo;
    mesh.header.typeID = API_MeshID;
    if (const GSErrCode err = ACAPI_Element_GetDefaults(&mesh, memo.Get())) return err;
    // Frees the handles that came with the defaults, since the memo's pointers are replaced below.
    memo.Release();
    if (layer != 0) mesh.header.layer = layer;
    if (!defaultStory) mesh.header.floorInd = m_story;
    // Needs the final floorInd, so it follows the story choice. On a story at 3.0 the level is
    // -3.0, and a point of height 3.5 ends up at 3.5.
    mesh.mesh.level = -CGSUtil::GetFlrLevel(mesh.header.floorInd);  // grid heights are absolute
    mesh.mesh.skirt = m_meshSetting;
    if (material != 0) {
        mesh.mesh.topMat = API_OverriddenAttribute{true, material};
        mesh.mesh.sideMat = API_OverriddenAttribute{true, material};
        mesh.mesh.botMat = API_OverriddenAttribute{true, material};
    }

    // The host counts polygon points from 1, so entry 0 of coords and heights is a filler. A
    // contour of 7 points gives 8 entries and pends of {0, 7}.
    std::vector<API_Coord> coords{API_Coord{0.0, 0.0}};
    std::vector<double> heights{0.0};
    for (const CKivCoord3D& p : contour) {
        coords.push_back(API_Coord{p.x, p.y});
        heights.push_back(p.z);
    }
    std::vector<API_Coord3D> levelCoords;
    std::vector<Int32> levelEnds;
    for (const std::vector<CKivCoord3D>& line : lines) {
        for (const CKivCoord3D& p : line) levelCoords.push_back(API_Coord3D{p.x, p.y, p.z});
        // Ends are running totals over all lines: lines of 3 and 4 points give 3 and 7.
        levelEnds.push_back(static_cast<Int32>(levelCoords.size()));
    }
    const auto count = static_cast<Int32>(contour.size());
    memo->coords = NewHandle(coords);
    memo->pends = NewHandle(std::vector<Int32>{0, count});
    memo->meshPolyZ = NewHandle(heights);
    memo->meshLevelCoords = NewHandle(levelCoords);
    memo->meshLevelEnds = NewHandle(levelEnds);
    if (memo->coords == nullptr || memo->pends == nullptr || memo->meshPolyZ == nullptr ||
        memo->meshLevelCoords == nullptr || memo->meshLevelEnds == nullptr) {
        // Handles that were allocated are released by the memo's destructor.
        return APIERR_MEMFULL;
    }
    mesh.mesh.poly = API_Polygon{count, 1, 0};

    if (const GSErrCode err = ACAPI_Element_Create(&mesh, memo.Get())) return err;
    // From here on an error is returned with the mesh already in the project.
    if (const GSErrCode err = tag->SetUserData(&mesh.header)) return err;
    return observe ? ACAPI_Element_AttachObserver(mesh.header.guid, 0) : NoError;
}
