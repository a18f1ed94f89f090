#pragma once

#include <vector>

#include "CKivBlockCubeArray.h"
#include "CKivCoord3D.h"
#include "CKivObject.h"
#include "CKivObjectArray.h"
#include "CoordLine2D.h"

class CKivArchiveCore;
class CKivFileIO;
class CKivHSite;
struct CKivBaseParam;

// A vertical section through the site for a setback-line check (斜線): a plan line laid across or along a
// reference line (typically a road boundary) and stretched over the whole site. It can cut the check's blocks to
// its left and record the road's profile where it starts on the road.
//
// In its frame d is the section's direction and n = (-d.y, d.x) its left normal; the offset is the section's
// distance from the reference line's start along n, the extent its begin and end along d from that start.
class CSyasenCheckSectionLine : public CKivObject {
public:
    enum SECTIONLINE_DIR : int { DIR_ACROSS = 0, DIR_ALONG = 1 };

    static constexpr int TAG = 1002;
    static constexpr int MIN_FILE_BYTES = 105;
    static constexpr int MIN_ARCHIVE_BYTES = 33;

    CoordLine2D sectionLine;
    CoordLine2D referenceLine;
    CKivBlockCubeArray cutBlocks;
    int direction = DIR_ACROSS; // 0 across the reference line, any other value along it
    double offset = 0.0;
    double extentStart = 0.0;
    double extentEnd = 0.0;
    bool reversed = false;
    std::vector<CKivCoord3D> profilePoints;

    CSyasenCheckSectionLine() = default;
    CSyasenCheckSectionLine(const CSyasenCheckSectionLine&) = default;
    CSyasenCheckSectionLine& operator=(const CSyasenCheckSectionLine&) = default;
    CSyasenCheckSectionLine(CSyasenCheckSectionLine&&) = default;
    CSyasenCheckSectionLine& operator=(CSyasenCheckSectionLine&&) = default;
    ~CSyasenCheckSectionLine() override = default;

    // The point container: two points, the section's begin and end at height 0; editing does nothing.
    void InsertPoint(int, CKivCoord3D) override {}
    void MovePoint(int, CKivCoord3D) override {}
    void SwapCoord(int, int) override {}
    void Append(CKivCoord3D) override {}
    void DeletePoint(int) override {}
    CKivCoord3D GetCoord3D(int index) const override;
    int GetSize() const override { return 2; }
    bool IsClosed() const override { return false; }
    void Clear() override {}
    void MoveBlock(CKivCoord2D, CKivCoord3D) override {}

    // Lays the section across the reference line (through the foot of the point, or through the line's middle
    // without one) or along it, and stretches it over the site's vertices.
    void SetLength(const CKivHSite& site, const CKivCoord2D* point, SECTIONLINE_DIR kind);
    // The section's ends and length from its direction, offset and extent.
    void SetLine();
    // Fills the cut blocks (the parts of the blocks, the ground slab of the main site and the height areas to
    // the left of the section) and the road profile where the section starts or ends on the reference line's
    // road edge.
    void CutBlock(const CKivBaseParam& base, const CKivBlockCubeArray& first, const CKivBlockCubeArray& second);
    // Runs the section the other way; reversed becomes r != 0.
    void DoReverse(int r);

    bool operator==(const CSyasenCheckSectionLine& other) const;
    bool operator!=(const CSyasenCheckSectionLine& other) const { return !(*this == other); }

    // [from version 2: "CSyasenCheckSectionLine"] offset, extent start, extent end, bool reversed, int direction,
    // int count and the profile points, section line, reference line, cut blocks.
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1002: tag, direction, offset, extent start and end, byte reversed, section and reference
    // lines, cut blocks, int count and the profile points (from tag 1002). Tags 1000 and 1001 are read too.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

private:
    // Cuts one block by the section and adds what lies to its left.
    void AddCut(CKivBlockCube block);
};

class CSyasenCheckSectionLineArray : public CKivObjectVector<CSyasenCheckSectionLine> {
public:
    static constexpr int TAG = 1000;
    using CKivObjectVector<CSyasenCheckSectionLine>::CKivObjectVector;

    bool operator==(const CSyasenCheckSectionLineArray& other) const;
    bool operator!=(const CSyasenCheckSectionLineArray& other) const { return !(*this == other); }

    // [from version 2: "CSyasenCheckSectionLineArray"] int count, each section's form.
    bool Serialize(CKivArchiveCore& ar);
    // File record: int tag 1000, int count, each section's record.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};
