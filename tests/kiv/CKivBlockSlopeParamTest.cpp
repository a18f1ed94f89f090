/*
 * Checks a block's slope list: renumbering, searching and editing by slope number, exact against
 * tolerant comparison, and two binary forms. Slope and Numbered build lists with point values that
 * vary by corner, and Numbers reduces a list to its numbers in order. SurfForm and SlopeForm spell
 * out the archive bytes by hand, nested as the records are, so the list's output meets an
 * independent expectation.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "BlockTestSupport.h"
#include "CKivBlockSlopeParam.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"

namespace {

using Bytes = std::vector<unsigned char>;

template <class T>
Bytes RawBytes(const T& record)
{
    Bytes bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

CKivBlockSlopeItem Slope(int number)
{
    CKivBlockSlopeItem item;
    item.number = static_cast<unsigned short>(number);
    item.flags = CKivBlockSlopeItem::SLOPE_TOP;
    for (int k = 0; k < 3; ++k) {
        // For k = 1 the top point is (1, 2, 11), floor 2, offset 0.5, and the bottom one (-1, 1,
        // 0.25), floor -1, offset 0.25, so swapped corners show up.
        item.top[k] = CCoordBldSurf(CKivCoord3D(k, 2.0 * k, 10.0 + k), static_cast<short>(k + 1), 0.5 * k);
        item.bottom[k] = CCoordBldSurf(CKivCoord3D(-k, 1.0, 0.25 * k), static_cast<short>(-k), 0.25 * k);
    }
    return item;
}

std::vector<int> Numbers(const CKivBlockSlopeParam& slopes)
{
    std::vector<int> numbers;
    for (const CKivBlockSlopeItem& item : slopes) numbers.push_back(item.number);
    return numbers;
}

CKivBlockSlopeParam Numbered(std::initializer_list<int> numbers)
{
    CKivBlockSlopeParam slopes;
    for (int n : numbers) slopes.push_back(Slope(n));
    return slopes;
}

TEST(CKivBlockSlopeParam, RenumberingMovesNumbersAroundAGap)
{
    CKivBlockSlopeParam down = Numbered({1, 2, 4, 5});
    // With 0 the numbers above 3 drop by one and close the gap (4, 5 become 3, 4); with 1 those
    // from 3 on rise by one and open it (3, 4 become 4, 5).
    down.MoveSlopeNo(3, 0);
    EXPECT_EQ(Numbers(down), (std::vector<int>{1, 2, 3, 4}));
    CKivBlockSlopeParam up = Numbered({1, 2, 3, 4});
    up.MoveSlopeNo(3, 1);
    EXPECT_EQ(Numbers(up), (std::vector<int>{1, 2, 4, 5}));
    up.ChangeSlopeNo(5, 3);
    EXPECT_EQ(Numbers(up), (std::vector<int>{1, 2, 4, 3}));
}

TEST(CKivBlockSlopeParam, SearchDeleteAddAndChange)
{
    CKivBlockSlopeParam slopes = Numbered({1, 2, 2, 3});
    EXPECT_EQ(slopes.SearchSlopeNo(2), 1);
    EXPECT_EQ(slopes.SearchSlopeNo(7), -1);
    // Numbers may repeat: the search gives the first index, while deletion removes both slopes
    // numbered 2.
    slopes.DeleteSlope(2);
    EXPECT_EQ(Numbers(slopes), (std::vector<int>{1, 3}));

    CKivBlockSlopeItem item = Slope(0);
    // The caller's item is changed too: it receives the new number and flags, and the stored slope
    // equals it.
    slopes.AddSlope(item, 9, CKivBlockSlopeItem::SLOPE_BOTTOM);
    EXPECT_EQ(item.number, 9);
    EXPECT_EQ(item.flags, CKivBlockSlopeItem::SLOPE_BOTTOM);
    EXPECT_TRUE(slopes.back() == item);

    slopes.ChangeSlope(Slope(4), 6, 0);
    EXPECT_EQ(slopes[0].number, 6);
    const CKivBlockSlopeParam before = slopes;
    // The list holds three slopes here (6, 3, 9), so index 3 is one past the end; a throw must
    // leave the list untouched.
    EXPECT_THROW(slopes.ChangeSlope(Slope(4), 6, 3), std::out_of_range);
    EXPECT_THROW(slopes.ChangeSlope(Slope(4), 6, -1), std::out_of_range);
    EXPECT_TRUE(slopes == before);
}

TEST(CKivBlockSlopeParam, PointComparisons)
{
    const CCoordBldSurf a(CKivCoord3D(1, 2, 3), 2, 1.0);
    CCoordBldSurf b = a;
    // 2e-5 is too much for == but within IsNearlyEqual, which gives the floor no such leeway.
    b.offset += 2e-5;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b = a;
    b.floor = 3;
    EXPECT_FALSE(a.IsNearlyEqual(b));

    CKivBlockSlopeItem x = Slope(1);
    CKivBlockSlopeItem y = x;
    y.bottom[2].offset += 2e-5;
    EXPECT_TRUE(x != y);
    EXPECT_TRUE(x.IsNearlyEqual(y));
    CKivBlockSlopeParam lx{x};
    CKivBlockSlopeParam ly{y};
    EXPECT_TRUE(lx != ly);
    EXPECT_TRUE(lx.IsNearlyEqual(ly));
}

TEST(CKivBlockSlopeParam, OldRecords)
{
    EXPECT_TRUE(CKivBlockSlopeParam().GetOldParam().empty());
    const CKivBlockSlopeItem item = Slope(7);
    FixtureBytes expected;
    // Number and flags come first, then six points of one short and four floats: 4 + 6 * 18 = 112
    // bytes, which the raw record matches only without padding.
    expected.I16(7).I16(1);
    for (const CCoordBldSurf* p : {&item.top[0], &item.top[1], &item.top[2], &item.bottom[0], &item.bottom[1], &item.bottom[2]}) {
        expected.I16(p->floor).F32(static_cast<float>(p->x)).F32(static_cast<float>(p->y));
        expected.F32(static_cast<float>(p->z)).F32(static_cast<float>(p->offset));
    }
    const std::vector<BldSlope> records = Numbered({7}).GetOldParam();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(RawBytes(records[0]), expected.Bytes());
}

Bytes SurfForm(const CCoordBldSurf& p, int version)
{
    FixtureBytes b;
    if (version >= 2) b.Str("CCoordBldSurf");
    return b.I16(p.floor).F64(p.offset).Append(Coord3DForm(p.x, p.y, p.z, version)).Bytes();
}

Bytes SlopeForm(const CKivBlockSlopeItem& item, int version)
{
    FixtureBytes b;
    if (version >= 2) b.Str("CKivBlockSlopeItem");
    b.I16(static_cast<short>(item.number)).I16(static_cast<short>(item.flags));
    for (const CCoordBldSurf& p : item.top) b.Append(SurfForm(p, version));
    for (const CCoordBldSurf& p : item.bottom) b.Append(SurfForm(p, version));
    return b.Bytes();
}

// The list's archive callback seen as a record.
struct SlopeList : CKivBlockSlopeParam {
    // The static callback takes the list as an argument; this one-argument form lets the record
    // checks drive a list as they drive a point.
    bool Serialize(CKivArchiveCore& ar) { return CKivBlockSlopeParam::Serialize(ar, 0, this, nullptr); }
};

TEST(CKivBlockSlopeParam, ArchiveFormByteForByte)
{
    SlopeList slopes;
    slopes.push_back(Slope(1));
    slopes.push_back(Slope(5));
    for (int version : {1, 2}) {
        // The list writes its count but no class name, even in version 2, where each slope and
        // point carries one.
        const Bytes bytes = FixtureBytes().I32(2).Append(SlopeForm(slopes[0], version)).Append(SlopeForm(slopes[1], version)).Bytes();
        kiv_record::ExpectArchiveForm(version, bytes, SlopeList(), slopes);
        SlopeList other;
        other.push_back(Slope(3));
        kiv_record::ExpectArchiveRefused(version, bytes, other, {FixtureBytes().I32(-2).Bytes()});
    }
    MemoryKivArchive writer(2);
    EXPECT_FALSE(CKivBlockSlopeParam::Serialize(writer, 0, nullptr, nullptr));
}

TEST(CKivBlockSlopeParam, PointCutShortStaysAsItWas)
{
    const CCoordBldSurf point(CKivCoord3D(1, 2, 3), 2, 0.5);
    for (int version : {1, 2}) {
        kiv_record::ExpectArchiveForm(version, SurfForm(point, version), CCoordBldSurf(), point);
        kiv_record::ExpectArchiveRefused(version, SurfForm(point, version), CCoordBldSurf(CKivCoord3D(7, 8, 9), -1, 4.0));
    }
}

} // namespace
