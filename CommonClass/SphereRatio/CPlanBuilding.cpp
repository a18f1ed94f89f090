/*
 * Holds planned buildings as lists of plan points with two heights each, and converts them to and
 * from blocks, compares them and stores them in the file form. A conversion carries the vertices
 * across in order; ToKivBlock then gives the block fresh settings, so a round trip does not keep
 * the block's own marks.
 */
#include "CPlanBuilding.h"

#include "CKivBlockCube.h"
#include "CKivFileIO.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"

void CPlanBuildingParam::CutDiv(double t, const CPlanBuildingParam* a, const CPlanBuildingParam* b)
{
    // Only the two heights are interpolated, x and y are left alone: z of 10 and 14 with t = 0.25
    // gives 11.
    z = a->z + t * (b->z - a->z);
    z2 = a->z2 + t * (b->z2 - a->z2);
}

bool CPlanBuildingParamArray::operator==(const CPlanBuildingParamArray& other) const
{
    return KivPairwiseEqual(*this, other, [](const CPlanBuildingParam& a, const CPlanBuildingParam& b) { return a == b; });
}

CPlanBuilding CPlanBuilding::FromKivBlock(const CKivBlockCube* block)
{
    // The block must not be null, as it is read without a test.
    CPlanBuilding building;
    for (const CKivBlockCoord& vertex : block->Coords()) {
        building.points.emplace_back(vertex.point);
    }
    return building;
}

CKivBlockCube CPlanBuilding::ToKivBlock() const
{
    CKivBlockCube block;
    for (const CPlanBuildingParam& p : points) {
        CKivBlockCoord vertex;
        vertex.point.x = p.x;
        vertex.point.y = p.y;
        vertex.SetZH(p.z, nullptr);
        vertex.SetZL(p.z2, nullptr);
        block.Append(vertex);
    }
    // A building without points gives an empty block, and the type and marks are set only once
    // vertices exist.
    if (block.Size() > 0) {
        block.SetType();
        block.SetPpNo(nullptr, 0, -1);
        block.SetMark(false);
        block.SetSyasen(false);
        block.SetHikage(false);
    }
    return block;
}

bool CPlanBuilding::operator==(const CPlanBuilding& other) const
{
    return cutFlag == other.cutFlag && points == other.points && spareNo == other.spareNo;
}

bool CPlanBuilding::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CPlanBuilding& b) {
        return file.LoadValue(b.cutFlag, remaining) &&
               file.LoadList(b.points, remaining, CPlanBuildingParam::RECORD_SIZE,
                             [&file](CPlanBuildingParam& p, int* left) { return p.LoadData(file, left); });
    });
}

bool CPlanBuilding::SaveData(CKivFileIO& file) const
{
    // The order must match LoadData: the cut flag, then the points. spareNo counts in the
    // comparison but is not written.
    return file.SaveValue(cutFlag) &&
           file.SaveList(points, [&file](const CPlanBuildingParam& p) { return p.SaveData(file); });
}

bool CPlanBuildingArray::operator==(const CPlanBuildingArray& other) const
{
    return KivPairwiseEqual(*this, other, [](const CPlanBuilding& a, const CPlanBuilding& b) { return a == b; });
}
