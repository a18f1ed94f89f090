#pragma once

#include <cstdint>
#include <vector>

#include "CKivAreaCoord2D.h"
#include "CKivAreaCoord3D.h"
#include "CKivBlockCoord.h"
#include "CKivObject.h"

class CKivArchiveCore;
class CKivFileIO;
class CKivBlockCubeArray;
class CKivBlockSlopeItem;
class CKivHSite;
class CPrfPlanItem;
class CPrfPlanParam;

// The old block index record (little-endian, no padding).
#pragma pack(push, 2)
struct BldIndexTag {
    float xMax = 0.0f;
    float xMin = 0.0f;
    float yMax = 0.0f;
    float yMin = 0.0f;
    float area = 0.0f;
    std::int16_t count = 0;      // vertex count
    std::int16_t firstPoint = 0; // in a list: the position of the block's first point record
    std::int16_t ppNo = 0;
    std::int16_t attribute = 0;  // 1 setback, 2 shadow, 0x8000 shown
    std::int16_t raised = 0;     // 2 raised, else 1
};
#pragma pack(pop)
static_assert(sizeof(BldIndexTag) == 30);

// Which blocks a selection shows; a switch other than 0 is on. The first switch is not read by the blocks.
struct CBlockSelectParam {
    std::int32_t first = 0;
    std::int32_t onGround = 0;
    std::int32_t raised = 0;
    std::int32_t sloped = 0;
    std::int32_t marked = 0;
    std::int32_t error = 0;
    std::int32_t noRole = 0;
    std::int32_t plan = 0;
    std::int32_t base = 0;
    std::int32_t both = 0;
};

// A building-volume block: a vertical prism whose plan is a closed polygon of block vertices, bounded above and
// below by the planes through the vertices' top and bottom heights (a x + b y + c z + d = 0, all 0 when
// unset), with its plan extents and area, a floor-profile number and role and shape flags.
class CKivBlockCube : public CKivObject {
public:
    // Pieces dropped after a cut by a directed line p1 -> p2: 1 those with a vertex to its left, 2 those with a
    // vertex to its right.
    enum DELETEMASK { DELETE_NONE = 0, DELETE_LEFT = 1, DELETE_RIGHT = 2 };
    // Error detail bits set by CheckBlock3.
    enum ERRORDETAIL {
        ERROR_TOP_BELOW_BOTTOM = 1,
        ERROR_OFF_PLANE = 2,
        ERROR_SAME_POINT = 4,
        ERROR_CROSSING = 8,
        ERROR_OUTSIDE_SITE = 16,
    };
    static constexpr int RECORD_TAG = 1002;

    CKivBlockCube() = default;
    CKivBlockCube(const CKivBlockCube&) = default;
    CKivBlockCube& operator=(const CKivBlockCube&) = default;
    CKivBlockCube(CKivBlockCube&&) noexcept = default;
    CKivBlockCube& operator=(CKivBlockCube&&) noexcept = default;
    ~CKivBlockCube() override = default;

    // Profile number, flags, error detail and vertices (wall faces included) equal.
    bool operator==(const CKivBlockCube& other) const;
    bool operator!=(const CKivBlockCube& other) const { return !(*this == other); }
    // Profile number, flags, error detail and vertex count exactly, planes, extents and area within 0.0005,
    // vertices nearly equal (no wall faces).
    bool IsNearlyEqual(const CKivBlockCube& other) const;

    // ---- the vertices
    CKivBlockCoordArray& Coords() { return m_coords; }
    const CKivBlockCoordArray& Coords() const { return m_coords; }
    CKivBlockCoord& GetCoord(int i) { return m_coords[static_cast<std::size_t>(i)]; }
    const CKivBlockCoord& GetCoord(int i) const { return m_coords[static_cast<std::size_t>(i)]; }
    int Size() const { return static_cast<int>(m_coords.size()); }

    void Append(const CKivBlockCoord& vertex);
    void SetCoord(int i, const CKivBlockCoord& vertex);
    void Replace(const CKivBlockCoordArray& vertices);
    void Replace(CKivBlockCoordArray&& vertices);
    void Erase(int i);
    // Both planes 0, no vertices, reserved index -1; extents, area and flags stay.
    void Clear() override;
    // Inserts the vertex after vertex i with heights interpolated along the edge from i to the next vertex.
    void InsertCoord(const CPrfPlanItem* profile, int i, CKivBlockCoord vertex);
    // Removes a vertex while it coincides in plan with its successor.
    void EraseSamePoint();
    // Removes vertices within 2.5e-5 of the line through their neighbours; true when one was removed.
    bool DeleteOnLine();
    void CheckSamePoint() {}
    // False when two vertices coincide in plan.
    bool CheckSameCoord() const;
    // False when two edges cross away from their ends.
    bool CheckCross() const;
    bool CheckCross(const CKivCoord2D& start, const CKivCoord2D& end, int startIndex, int endIndex) const;
    static bool IsLineCrossed(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p,
                              const CKivCoord2D& q, CKivCoord2D* point = nullptr);

    // ---- derived values
    static double CalcArea(const CKivBlockCoordArray& vertices);
    double CalcArea() const { return CalcArea(m_coords); }
    // Area, counter-clockwise order and extents; the vertex count.
    int SetMinMax();
    // Fits the top (bottom) plane through the vertices' top (bottom) heights.
    bool GetPlaneEquation(bool bottom);
    // Computes a plane still all 0 (with 3 or more vertices).
    void CheckPlaneParameter();
    // Heights of the planes over a plan point; the largest double for c = 0.
    double Check_CalcZH(const CKivCoord2D& p);
    double Check_CalcZL(const CKivCoord2D& p);
    // The top plane's height; 0 for c = 0.
    double GetSlopeZH(const CKivCoord2D& p);
    static double Check_CalcZ(const CKivCoord2D& p, double a, double b, double c, double d);

    double ZMax() const;
    double ZH() const { return m_coords.front().ZH(); }
    int FlrH() const { return m_coords.front().flrH; }
    double OffH() const { return m_coords.front().offH; }
    double ZL() const { return m_coords.front().ZL(); }
    int FlrL() const { return m_coords.front().flrL; }
    double OffL() const { return m_coords.front().offL; }
    double Cx() const { return (m_h.xmin + m_h.xmax) * 0.5; }
    double Cy() const { return (m_h.ymin + m_h.ymax) * 0.5; }
    double Wx() const { return m_h.xmax - m_h.xmin; }
    double Wy() const { return m_h.ymax - m_h.ymin; }
    int NextPos(int i) const;
    int PrevPos(int i) const;
    int GetNextNo(int i) const;

    double XMax() const { return m_h.xmax; }
    double XMin() const { return m_h.xmin; }
    double YMax() const { return m_h.ymax; }
    double YMin() const { return m_h.ymin; }
    void SetXMax(double v) { m_h.xmax = v; }
    void SetXMin(double v) { m_h.xmin = v; }
    void SetYMax(double v) { m_h.ymax = v; }
    void SetYMin(double v) { m_h.ymin = v; }
    double Menseki() const { return m_h.area; }
    double PlaneA(bool bottom) const { return Plane(bottom)[0]; }
    double PlaneB(bool bottom) const { return Plane(bottom)[1]; }
    double PlaneC(bool bottom) const { return Plane(bottom)[2]; }
    double PlaneD(bool bottom) const { return Plane(bottom)[3]; }
    bool IsPlaneEuqationSet(bool bottom) const;
    void SetTopPlaneParam(double a, double b, double c, double d);
    void SetBotPlaneParam(double a, double b, double c, double d);

    // ---- numbers and flags
    int GetWork() const { return m_h.work; }
    void SetWork(int work) { m_h.work = work; }
    int GetReserved() const { return m_h.reserved; }
    void SetReserved(int index) { m_h.reserved = index; }
    int GetErrorDetail() const { return m_h.errorDetail; }
    void SetErrorDetail(int detail) { m_h.errorDetail = detail; }
    const CPrfPlanParam* GetProfiles() const { return m_h.profiles; }
    void SetProfiles(const CPrfPlanParam* profiles) { m_h.profiles = profiles; }
    int PpNo() const { return m_h.ppNo; }
    // Stores the profile number; mode 1 recomputes heights from floors and offsets, mode 0 floors and offsets
    // from heights (both need profiles); other modes only store.
    void SetPpNo(const CPrfPlanParam* profiles, int number, int mode);

    bool IsMark() const { return m_h.mark; }
    void SetMark(bool on) { m_h.mark = on; }
    bool IsTyuku() const { return m_h.tyuku; }
    bool IsTopSlope() const { return m_h.topSlope; }
    bool IsBotSlope() const { return m_h.botSlope; }
    bool IsShow() const { return m_h.show; }
    void SetShow(bool on) { m_h.show = on; }
    bool IsError() const { return m_h.error; }
    void SetError(bool on) { m_h.error = on; }
    bool IsHikage() const { return m_h.hikage; }
    void SetHikage(bool on) { m_h.hikage = on; }
    bool IsSyasen() const { return m_h.syasen; }
    void SetSyasen(bool on) { m_h.syasen = on; }
    // setback | shadow * 2.
    int AttrType() const { return (m_h.syasen ? 1 : 0) | (m_h.hikage ? 2 : 0); }
    bool IsBaseBlock() const { return m_h.syasen && !m_h.hikage; }
    bool IsPlanBlock() const { return m_h.hikage && !m_h.syasen; }
    void SetBaseBlock();
    void SetPlanBlock();
    // sloped top | sloped bottom * 2.
    int KeisyaMode() const { return (m_h.topSlope ? 1 : 0) | (m_h.botSlope ? 2 : 0); }

    // Raised and slope flags from the heights.
    void SetType();
    void CheckSlope();
    void SetType(bool raised);
    void SetTopSlope(bool on);
    void SetBotSlope(bool on);

    // ---- heights and floors of every vertex
    void SetZH(const CPrfPlanParam* profiles, double z);
    void SetZL(const CPrfPlanParam* profiles, double z);
    void SetFlrH(const CPrfPlanParam* profiles, int floor);
    void SetFlrL(const CPrfPlanParam* profiles, int floor);
    void SetOffH(double offset);
    void SetOffL(double offset);
    void SetX(int i, double x) { GetCoord(i).point.x = x; }
    void SetY(int i, double y) { GetCoord(i).point.y = y; }

    // ---- the point-container interface
    void InsertPoint(int index, CKivCoord3D point) override;
    void MovePoint(int index, CKivCoord3D point) override;
    void MoveZ(int index, double z) override;
    void SwapCoord(int i, int j) override;
    void Append(CKivCoord3D point) override;
    void DeletePoint(int index) override;
    CKivCoord3D GetCoord3D(int index) const override;
    CKivCoord3D GetFrontCoord3D() const override;
    CKivCoord3D GetBackCoord3D() const override;
    int GetSize() const override;
    bool IsClosed() const override;
    bool IsCenter(int index) const override;
    bool IsCCW() const override;
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override;

    void MoveFaceZ(double dz);
    void MoveFaceZL(double dz);
    void MoveLine(int i, CKivCoord3D point);
    void MoveLine(int i, double distance);

    // ---- conversions and old records
    CKivAreaCoord3D ToArea() const;
    CKivAreaCoord2D ToArea2D() const;
    bool FromArea(const CKivAreaCoord2D& polygon);
    BldIndexTag OldIndex() const;

    // ---- selection
    bool Select_CheckBuildType(const CBlockSelectParam* param) const;
    bool Select_CheckMode(const CBlockSelectParam* param) const;
    bool Select_SetShow(const CBlockSelectParam* param);

    // ---- stored forms
    // The record of tag 1002; the loader also takes tags 1000 and 1001. A failed load changes nothing.
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // [from version 2: "CKivBlockCube"] work number, planes, extents, area, profile number, flags, vertices. A
    // block that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);

    // ---- cutting and dividing (CKivBlockCubeCut.cpp)
    bool Divide(const CPrfPlanParam* profiles, CKivCoord2D p1, CKivCoord2D p2, std::vector<CKivBlockCube>& pieces,
                DELETEMASK mask);
    // Index of the vertex at along-coordinate u (exactly) on the line (side coordinate exactly 0); -1 when none.
    static int DividSearch(const CKivBlockCoordArray& vertices, double u);
    // Inserts u into the ascending list unless it is there already.
    static void DivideAddXpos(std::vector<double>& positions, double u);
    int WhitchSide(CKivCoord2D p1, CKivCoord2D p2);
    bool CutCrossLine(const CPrfPlanParam* profiles, CKivBlockCube& other, std::vector<CKivBlockCube>& pieces);
    void CutTopSlope(const CPrfPlanParam* profiles, double z, std::vector<CKivBlockCube>& pieces, bool dropAbove,
                     bool dropBelow);
    void CutBotSlope(const CPrfPlanParam* profiles, double z, std::vector<CKivBlockCube>& pieces, bool dropAbove,
                     bool dropBelow);
    std::vector<CKivBlockCube> CutBlock(const CPrfPlanParam* profiles, double z, bool dropAbove, bool dropBelow);
    std::vector<CKivBlockCube> GetCutHorzPlane(const CPrfPlanParam* profiles, bool dropAbove, bool dropBelow,
                                               double z);
    std::vector<CKivBlockCube> CutPlaneBlock(const CPrfPlanParam* profiles, double z, int noUpper, int noLower);
    void CutByPlane2(const CPrfPlanParam* profiles, double a, double b, double c, double d, bool useTop,
                     std::vector<CKivBlockCube>& pieces);
    void CutByPlane1(const CPrfPlanParam* profiles, double a, double b, double c, double d, bool keepBelow,
                     std::vector<CKivBlockCube>& pieces);
    // Splits the block into convex pieces; false, adding nothing, when it cannot.
    bool CutBlock(const CPrfPlanParam* profiles, std::vector<CKivBlockCube>& pieces, int depth);
    std::vector<int> IsOukata() const;
    std::vector<int> CutBlockSearchNearistPoint(const CPrfPlanParam* profiles, int i) const;
    int CutBlockSearchNextPoint(const CPrfPlanParam* profiles, int i, CKivBlockCoord& vertex) const;
    bool CheckCross2() const;
    bool CheckCross2(const CKivCoord2D& a, const CKivCoord2D& b, int startIndex, int endIndex) const;
    static bool IsLineCrossed2(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& p,
                               const CKivCoord2D& q, CKivCoord2D* point = nullptr);
    static bool CalCrossPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                              double y4, double* x, double* y);

    // ---- checks and block operations used by the lists (CKivBlockCubeCheck.cpp)
    bool CheckBlock3(const CKivHSite* site, bool withSite);
    int Check_PlaneStat();
    int Check_ChukuBlock() const;
    int Check_block_status();
    bool Check_SBlockChkPlane(bool bottom, double a, double b, double c, double d);
    bool CheckInSite(const CKivHSite* site) const;
    bool CheckInSiteSyasenBlock(const CKivHSite* site) const;
    static CKivBlockCoord SSBCutZ2(const CKivBlockCoord& a, const CKivBlockCoord& b);
    static bool OnLinePoint(const CKivCoord2D& p, const CKivCoord2D& a, const CKivCoord2D& b);
    // 1 inside, 0 outside, -1 on the outline; the stored extents must be current.
    int InArea(const CKivCoord2D& p) const;
    // Every vertex of the other block strictly inside this block's plan and between its planes.
    bool IsInsideBlock(const CKivBlockCube& other);
    // Takes the other's top heights when both outlines match vertex by vertex.
    bool MergeBlock(const CKivBlockCube& other);

    // ---- subtraction and sloped limits (CKivBlockCubeSub.cpp)
    bool SubBlock(CKivBlockCubeArray& list, CKivBlockCube& cutter);
    bool SubBlock2(CKivBlockCubeArray& list, CKivBlockCube& cutter);
    CKivBlockCubeArray SolidSubBlock(CKivBlockCubeArray& others);
    CKivBlockCubeArray SolidSubBlock2(CKivBlockCubeArray& others);
    void CutSlopeOneBlock(const CPrfPlanItem* item, const std::vector<CKivCoord3D>& points, double bottom);
    std::vector<CKivBlockCube> CutSyasenSlope(const CPrfPlanParam* profiles, const std::vector<CKivCoord3D>& points,
                                              double bottom, double limit, double extra);

    // The profile item of the block's profile number; null without profiles or for a number outside them.
    const CPrfPlanItem* ProfileItem(const CPrfPlanParam* profiles) const;
    // A block with every field of this one but no vertices.
    CKivBlockCube Shell() const;

private:
    const double* Plane(bool bottom) const { return bottom ? m_h.bot : m_h.top; }
    // Heights, floors and offsets of a vertex placed at (x, y) from the planes (0 where c = 0).
    void VertexFromPlanes(CKivBlockCoord& vertex, double x, double y);
    // Sets every vertex's height or floor through the vertex setter with the profile item of the block.
    template <class Value>
    void EachVertex(const CPrfPlanParam* profiles, void (CKivBlockCoord::*set)(Value, const CPrfPlanItem*),
                    Value value);
    // Moves edge i by move(start, end) in plan; both ends take their heights from the planes.
    template <class Move>
    void MoveEdge(int i, Move move);
    bool SerializeFields(CKivArchiveCore& ar);
    bool LoadFields(CKivFileIO& file, int* remaining);

    // Every field but the vertices: a Shell copies this part alone.
    struct Header {
        int work = 0;
        int reserved = -1;
        int errorDetail = 0;
        const CPrfPlanParam* profiles = nullptr;
        double top[4] = {0, 0, 0, 0};
        double bot[4] = {0, 0, 0, 0};
        double xmax = 0.0, xmin = 0.0, ymax = 0.0, ymin = 0.0;
        double area = 0.0;
        std::int16_t ppNo = 0;
        bool mark = false, tyuku = false, topSlope = false, botSlope = false;
        bool show = true, error = false, hikage = true, syasen = true;
    };
    Header m_h;
    CKivBlockCoordArray m_coords;

};
