#pragma once

#include <cstdint>
#include <vector>

#include "CKivBlockCubeArray.h"
#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivCoord3DEx.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"
#include "CSphereAngleParam.h"
#include "CSphereRatioBlock.h"
#include "CSyasenCheckBlockEdgePoint.h"
#include "CSyasenCheckSectionLine.h"

class CKivArchiveCore;
class CKivFileIO;
class CSyasenCheckCalcKind;

// The check point and its set-0 sky-factor values with five settings kept for the stored forms. It is stored
// as a 64-byte image, its fields packed one after another: int setting 1, doubles x, y, z, base value, plan
// value, five int settings.
struct SphereRatio {
    static constexpr int STORED_SIZE = 64;

    std::int32_t setting1 = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double baseValue = 0.0;
    double planValue = 0.0;
    std::int32_t settings[5] = {0, 0, 0, 0, 0};

    bool operator==(const SphereRatio& other) const;
    // The stored image, and the fields from one.
    void ToBytes(unsigned char (&bytes)[STORED_SIZE]) const;
    void FromBytes(const unsigned char (&bytes)[STORED_SIZE]);
};

// One sky-factor check point (天空率) of a setback check: its position and values, the projected block sets they
// were computed from (result sets 0, the basic calculation, and 1, the radial calculation, and a work set, each
// with a base side of setback-envelope blocks and a plan side of planned-building blocks), the check point's own
// blocks, the angle records of picked points, the points along block edges and the section lines through it. A
// value of -1 means not computed.
class CSphereRatioParam : public CKivObject {
public:
    static constexpr int TAG = 1012;
    static constexpr int MIN_ARCHIVE_BYTES = 100;

    SphereRatio values;
    CKivCoord2D refPoint1;
    CKivCoord2D refPoint2;
    bool refPointsSet = false;
    int baseIndex = -1;
    bool secondFlag = true;
    CSphereRatioBlock set0Plan;
    CSphereRatioBlock set0Base;
    CSphereRatioBlock set1Plan;
    CSphereRatioBlock set1Base;
    CKivBlockCubeArray ownBlocks;
    double set1BaseValue = -1.0;
    double set1PlanValue = -1.0;
    double workBaseValue = -1.0;
    double workPlanValue = -1.0;
    CSphereRatioBlock workPlan;
    CSphereRatioBlock workBase;
    CSphereAngleParamArray baseAngles;
    CSphereAngleParamArray planAngles;
    CSyasenCheckBlockEdgePointBase baseEdges;
    CSyasenCheckBlockEdgePointPlan planEdges;
    CSyasenCheckSectionLineArray sectionLines;

    CSphereRatioParam() = default;
    CSphereRatioParam(const CSphereRatioParam&) = default;
    CSphereRatioParam& operator=(const CSphereRatioParam&) = default;
    CSphereRatioParam(CSphereRatioParam&&) = default;
    CSphereRatioParam& operator=(CSphereRatioParam&&) = default;
    ~CSphereRatioParam() override = default;

    // The point container: one point, the check point; editing does nothing.
    void InsertPoint(int, CKivCoord3D) override {}
    void MovePoint(int, CKivCoord3D) override {}
    void SwapCoord(int, int) override {}
    void Append(CKivCoord3D) override {}
    void DeletePoint(int) override {}
    CKivCoord3D GetCoord3D(int index) const override;
    int GetSize() const override { return 1; }
    bool IsClosed() const override { return false; }
    void Clear() override {}
    void MoveBlock(CKivCoord2D, CKivCoord3D) override {}

    void SetCheckPoint(const CKivCoord3D& p);

    bool operator==(const CSphereRatioParam& other) const;
    bool operator!=(const CSphereRatioParam& other) const { return !(*this == other); }

    // ["CSphereRatioParam"] reference points set, base index, second flag, set-1 and work values, the 64-byte
    // values, reference points, set-0 plan and base, set-1 plan and base blocks, own blocks, work plan and base
    // blocks, base and plan angles, base and plan edge points, section lines.
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1012; tags 1006 to 1011 are read too. The angle lists and own blocks read replace those
    // the record held.
    bool LoadData(CKivFileIO& file, int* remaining);
    // The older file record, tags 1000 to 1005; the calculation kinds are not read. The own blocks, and the
    // angle lists of the tags that hold them, replace those the record held.
    bool LoadOldData(CKivFileIO& file, int* remaining, CSyasenCheckCalcKind& ignored);
    bool SaveData(CKivFileIO& file) const;

    // A legacy list of block outlines: int list count, and per list an int point count and the points (x, y, top
    // and bottom heights).
    static bool LoadBlockData(CKivFileIO& file, int* remaining, std::vector<std::vector<CKivCoord3DEx>>& lists);
    // Turns legacy outlines into blocks with the role flags given and adds them.
    static void AddBlockSub(const std::vector<std::vector<CKivCoord3DEx>>& lists, bool setback, bool shadow,
                            CKivBlockCubeArray& blocks);

    // v rounded up (base) or down (plan) at the fifth decimal; a negative v (not computed) unchanged.
    static double GetBaseValue(double v);
    static double GetPlanValue(double v);
    // The addresses of the base and plan values of set 0 or 1 (null outputs skipped); false for another set.
    bool GetCurrentSphereRatio(int set, double** base, double** plan);
    // Returns a side of set 0 or 1, or of the work set, to not computed. Other sets change nothing.
    void DeleteSphereRatioBaseBlock1(int set);
    void DeleteSphereRatioPlanBlock1(int set);
    void DeleteSphereWorkRatioBaseBlock1();
    void DeleteSphereWorkRatioPlanBlock1();
};

// The check points of one setback-check block set.
class CSphereRatioParamArray : public CKivObjectVector<CSphereRatioParam> {
public:
    using CKivObjectVector<CSphereRatioParam>::CKivObjectVector;

    bool operator==(const CSphereRatioParamArray& other) const;
    bool operator!=(const CSphereRatioParamArray& other) const { return !(*this == other); }

    // [from version 2: "CSphereRatioParamArray"] int count, each record's form.
    bool Serialize(CKivArchiveCore& ar);
    // The record at the index; null outside the list.
    CSphereRatioParam* GetSphereRatioParam(int index);
    // Some record's check point lies within 1e-5 of p's on each axis.
    bool IsExisted(const CSphereRatioParam& p) const;
};
