/*
 * Checks what a container gets from the CKivObject base when it overrides only the pure point
 * operations, and how an array of such containers takes, hands out and erases elements. PointList
 * keeps its points in a vector, and PointListArray stores PointList elements that the tests reach
 * both through the CKivObjectArray interface and by index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CKivObject.h"
#include "CKivObjectArray.h"

namespace {

// A minimal point container that relies on every inherited body.
class PointList : public CKivObject {
public:
    // The index may equal the current size, which appends; like the other index methods here, it
    // does no range check, so callers must pass a valid one.
    void InsertPoint(int index, CKivCoord3D point) override { points.insert(points.begin() + index, point); }
    void MovePoint(int index, CKivCoord3D point) override { points[static_cast<std::size_t>(index)] = point; }
    void SwapCoord(int i, int j) override { std::swap(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(j)]); }
    void Append(CKivCoord3D point) override { points.push_back(point); }
    void DeletePoint(int index) override { points.erase(points.begin() + index); }
    CKivCoord3D GetCoord3D(int index) const override { return points[static_cast<std::size_t>(index)]; }
    int GetSize() const override { return static_cast<int>(points.size()); }
    bool IsClosed() const override { return false; }
    void Clear() override { points.clear(); }
    void MoveBlock(CKivCoord2D target, CKivCoord3D base) override
    {
        // Shifts by the difference of the two points in x and y: base (1, 1) and target (3, 2)
        // move a point by (2, 1). The z values stay.
        for (CKivCoord3D& p : points) {
            p.x += target.x - base.x;
            p.y += target.y - base.y;
        }
    }

    std::vector<CKivCoord3D> points;
};

class OtherObject : public PointList {};

class PointListArray : public CKivObjectVector<PointList> {};

TEST(CKivObject, InheritedBodies)
{
    PointList list;
    list.Append(CKivCoord3D(1, 2, 3));
    // The inherited MoveZ changes nothing: the z stays 3, not 9. The inherited front and back
    // points are likewise default ones although the list holds a point.
    list.MoveZ(0, 9);
    EXPECT_EQ(list.GetCoord3D(0), CKivCoord3D(1, 2, 3));
    EXPECT_EQ(list.GetFrontCoord3D(), CKivCoord3D());
    EXPECT_EQ(list.GetBackCoord3D(), CKivCoord3D());
    EXPECT_FALSE(list.IsCenter(0));
    EXPECT_TRUE(list.IsCCW());
}

TEST(CKivObjectArray, ElementsThroughTheInterface)
{
    PointListArray array;
    CKivObjectArray& view = array;
    PointList first;
    first.Append(CKivCoord3D(1, 1, 0));
    view.AddElement(&first);
    // Growing the source after it was added must not reach the stored element, so the sizes below
    // are 1 and 2.
    first.Append(CKivCoord3D(2, 2, 0));
    view.AddElement(&first);
    ASSERT_EQ(view.GetSize(), 2);
    EXPECT_EQ(view.GetElement(0)->GetSize(), 1);
    EXPECT_EQ(view.GetElement(1)->GetSize(), 2);
    EXPECT_EQ(view.GetElement(-1), nullptr);
    EXPECT_EQ(view.GetElement(2), nullptr);

    view.Erase(0);
    ASSERT_EQ(view.GetSize(), 1);
    EXPECT_EQ(array[0].GetSize(), 2);
    // Indexes outside the array are ignored and the remaining element stays.
    view.Erase(5);
    view.Erase(-1);
    EXPECT_EQ(view.GetSize(), 1);
}

TEST(CKivObjectArray, NullAndForeignObjectsAddNothing)
{
    class Foreign : public CKivObject {
    public:
        void InsertPoint(int, CKivCoord3D) override {}
        void MovePoint(int, CKivCoord3D) override {}
        void SwapCoord(int, int) override {}
        void Append(CKivCoord3D) override {}
        void DeletePoint(int) override {}
        CKivCoord3D GetCoord3D(int) const override { return CKivCoord3D(); }
        int GetSize() const override { return 0; }
        bool IsClosed() const override { return true; }
        void Clear() override {}
        void MoveBlock(CKivCoord2D, CKivCoord3D) override {}
    };
    PointListArray array;
    Foreign foreign;
    array.AddElement(nullptr);
    array.AddElement(&foreign);
    EXPECT_EQ(array.GetSize(), 0);
    // An object derived from the element type is converted to it.
    OtherObject derived;
    derived.Append(CKivCoord3D());
    array.AddElement(&derived);
    EXPECT_EQ(array.GetSize(), 1);
}

} // namespace
