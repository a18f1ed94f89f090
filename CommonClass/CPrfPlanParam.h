#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CKivArchiveCore;

// Old flat records of the floor profiles (little-endian, no padding).
#pragma pack(push, 2)
// One profile: its four storey counts and the index of its first floor record.
struct PRFPLNTag {
    std::uint16_t floorCount = 0;
    std::uint16_t basement = 0;
    std::uint16_t above = 0;
    std::uint16_t penthouse = 0;
    std::uint16_t firstFloor = 0;
};
// One floor line: storey height and level.
struct SFloorsTag {
    float height = 0.0f;
    float level = 0.0f;
};
#pragma pack(pop)
static_assert(sizeof(PRFPLNTag) == 10 && sizeof(SFloorsTag) == 8);

// One floor line of a profile. For line k >= 1 the height is that of the storey below the line; for line 0 it
// holds the profile's base level.
class CPrfFloor {
public:
    double height = 0.0;
    double level = 0.0;

    CPrfFloor() = default;
    CPrfFloor(double h, double l) : height(h), level(l) {}

    // Both values within 1e-5.
    bool operator==(const CPrfFloor& other) const;
    bool operator!=(const CPrfFloor& other) const { return !(*this == other); }
    // Both values within 0.0005.
    bool IsNearlyEqual(const CPrfFloor& other) const;
    // [from version 2: "CPrfFloor"] height, level. A floor line that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};

class CPrfFloorArray : public std::vector<CPrfFloor> {
public:
    using std::vector<CPrfFloor>::vector;

    bool operator==(const CPrfFloorArray& other) const;
    bool operator!=(const CPrfFloorArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CPrfFloorArray& other) const;
    // [from version 2: "CPrfFloorArray"] int32 count, the floors. A list that cannot be read whole stays.
    bool Serialize(CKivArchiveCore& ar);
};

// One floor profile: basement, above-ground and penthouse storeys and the floor lines 0 .. floor count.
// Floor numbers: 0 the base level, -1 .. -basement below ground, 1 .. above above ground, 100 + n penthouse
// storey n.
class CPrfPlanItem {
public:
    std::uint16_t floorCount = 0;
    std::uint16_t basement = 0;
    std::uint16_t above = 0;
    std::uint16_t penthouse = 0;
    CPrfFloorArray floors;

    // A floor number outside the profile, as GetConvFlr reports it.
    static constexpr int INVALID_LINE = -1000;

    // [from version 2: "CPrfPlanItem"] the four counts as uint16, then the floor lines. An item that cannot be
    // read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);

    bool operator==(const CPrfPlanItem& other) const;
    bool operator!=(const CPrfPlanItem& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CPrfPlanItem& other) const;

    // Mode other than 0: floor number -> line index (INVALID_LINE outside the profile); mode 0: line index ->
    // floor number. 0 maps to 0.
    int GetConvFlr(int mode, int n) const;
    // Line >= 1: the level of the line below and of the line; line 0: the base level in both; a negative line
    // or one the profile does not hold: 0 in both. True when line < 1.
    bool SBGetFlrL(int line, double* lower, double* level) const;
    // The floor number and offset of height z; both stay as they were when no line qualifies.
    void SetFlrLevel2(double z, int* floor, double* offset) const;
    // Rebuilds the lines from a base level and one storey height; the floor count must be set.
    void SBCalcEx(double base, double storey);

    // The floor number and offset of height z by SetFlrLevel2; where no line qualifies, floor 0 and the height
    // less the base level, so that the height stays the level of its floor plus its offset.
    void GetFloorOffset(double z, int* floor, double* offset) const;
    // The floor number clamped to -basement .. above.
    int ClampFloor(int floor) const;
    // The level of the floor's line: the base level for floor 0, 0 for a floor outside the profile.
    double FloorLevel(int floor) const;

    // Short ("B1", "1", "R") and long ("B1F", "1階", "RF") names of floor line `line`; the text is cut to fit
    // the buffer of `size` bytes and always ends with a NUL.
    void SetFloorName(char* text, std::size_t size, int line) const;
    void SetContourFloorName(char* text, std::size_t size, int line) const;
    template <std::size_t N>
    void SetFloorName(char (&text)[N], int line) const
    {
        SetFloorName(text, N, line);
    }
    template <std::size_t N>
    void SetContourFloorName(char (&text)[N], int line) const
    {
        SetContourFloorName(text, N, line);
    }
    std::string FloorName(int line, bool contour) const;

    // 0 when the record's counts equal the item's and every line matches the float pair at its position within
    // 2.5e-5; 1 otherwise. `floors` must hold floor count + 1 records.
    int Compare(const PRFPLNTag& record, const SFloorsTag* floors) const;
    // The counts, first-floor index 0.
    PRFPLNTag GetOldParam() const;

    // Level of line k; 0 for a line the profile does not hold.
    double Level(int line) const;
};

// The floor profiles of a building, indexed by the blocks' profile numbers.
class CPrfPlanParam : public std::vector<CPrfPlanItem> {
public:
    // The floor number of the first penthouse storey minus one.
    static int m_GMax;

    using std::vector<CPrfPlanItem>::vector;

    // The profile at n; null for an empty list or an index outside it.
    CPrfPlanItem* GetCurProf(int n);
    const CPrfPlanItem* GetCurProf(int n) const;
    // Floor lines of all profiles together.
    int FlrCnt() const;
    // Recomputes every profile's floor count and levels.
    void SBCalcFL();

    // *z = value; its floor and offset against the profile (an empty list, or a profile index outside it:
    // floor 0 and offset value).
    void SetZ(int profile, double* z, double* offset, int* floor, double value) const;
    // Floor `number` (clamped) with the stored offset: *floor and *z. Nothing for a profile outside the list.
    void SetFlr(int profile, double* z, double* offset, int* floor, int number) const;
    // *z moves by the change of offset, then the offset is stored.
    static void SetOff(double* z, double* offset, double value);

    bool operator==(const CPrfPlanParam& other) const;
    bool operator!=(const CPrfPlanParam& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CPrfPlanParam& other) const;

    // [from version 2: "CPrfPlanParam"] int32 count, the profiles. A list that cannot be read whole stays.
    bool Serialize2(CKivArchiveCore& ar);
    static bool Serialize(CKivArchiveCore& ar, int unused, void* profiles, void* unused2);

    // Profile i from record i and its floor records. Counts and first-floor indices are checked against the
    // floor records given (floorCount of them): false, and the list unchanged, when a record points outside.
    bool FromOldParam(int count, const PRFPLNTag* records, const SFloorsTag* floors, int floorCount);
    // The old arrays: one record per profile (its first-floor index the number of lines before it) and every
    // profile's lines in order; count and floorCount their sizes (0 and empty for an empty list).
    void GetOldParam(int& count, int& floorCount, std::vector<PRFPLNTag>& records,
                     std::vector<SFloorsTag>& floors) const;
};
