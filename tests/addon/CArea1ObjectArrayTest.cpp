#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CArea1ObjectArray.h"
#include "CArea1ObjectFactory.h"
#include "CSumetraParam.h"
#include "FixtureBytes.h"
#include "HostFixture.h"
#include "MemoryArchive.h"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;
using M = CItemType1Table;
using S = CItemType2Table;

class CArea1ObjectArrayTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        part = AddPart(GS::UniString("OrvekSoftwareAreaTriangle"));
    }

    // A figure of the group with the number and sort index, whose object lies on the plan without a record.
    CArea1ObjectPtr Add(M::ITEMTYPE mark, S::ITEMTYPE style, int number, int sortIndex = -1)
    {
        auto figure = std::make_shared<CArea1ObjectCore>(&param, CArea1Object::TYPE_TRIANGLE, ++codes, mark, style,
                                                         number);
        figure->m_sortIndex = sortIndex;
        const API_Guid guid = AddObject(part);
        figure->m_object.head = HostElements::Record(guid)->header;
        list.push_back(figure);
        return figure;
    }

    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const CArea1ObjectPtr& figure : list) {
            numbers.push_back(figure->m_itemNo);
        }
        return numbers;
    }

    std::vector<int> SortIndices() const
    {
        std::vector<int> indices;
        for (const CArea1ObjectPtr& figure : list) {
            indices.push_back(figure->m_sortIndex);
        }
        return indices;
    }

    // Which figures' records were written to their objects.
    std::vector<bool> Saved() const
    {
        std::vector<bool> saved;
        for (const CArea1ObjectPtr& figure : list) {
            saved.push_back(HostElements::HasUserData(figure->m_object.head.guid));
        }
        return saved;
    }

    CSumetraParam param;
    CArea1ObjectArray list;
    Int32 part = 0;
    int codes = 0;
};

TEST_F(CArea1ObjectArrayTest, SortIndicesAreRepairedOnlyWhenBroken)
{
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
        std::vector<bool> saved;
    };
    const std::vector<Case> cases = {
        {{2, 0, 1}, {2, 0, 1}, {false, false, false}},
        {{0, 0, 1}, {0, 1, 2}, {false, true, true}},
        {{0, 1, 5}, {0, 1, 2}, {false, false, true}},
        {{0, 1, -1}, {0, 1, 2}, {false, false, true}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        list.clear();
        for (const int index : c.before) {
            Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 0, index);
        }
        list.SetSortIndex();
        EXPECT_EQ(SortIndices(), c.after);
        EXPECT_EQ(Saved(), c.saved);
    }
}

TEST_F(CArea1ObjectArrayTest, NumbersForNewFigures)
{
    EXPECT_EQ(list.GetStartNo(&param, M::MARK_CIRCLE, S::STYLE_NUMBER, 5), 5);
    EXPECT_EQ(list.GetMaxItemNo(&param, M::MARK_CIRCLE, S::STYLE_NUMBER), -1);
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 5);
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 6);
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 0);
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 2);
    Add(M::MARK_CIRCLE, S::STYLE_UPPER, 1); // another group
    EXPECT_EQ(list.GetStartNo(&param, M::MARK_CIRCLE, S::STYLE_NUMBER, 5), 7);
    EXPECT_EQ(list.GetStartNo(&param, M::MARK_CIRCLE, S::STYLE_UPPER, 0), 0);
    EXPECT_EQ(list.GetStartNo(&param, M::MARK_SQUARE, S::STYLE_NUMBER, 3), 3);
    EXPECT_TRUE(list.IsExistNo(&param, M::MARK_CIRCLE, S::STYLE_UPPER, 1));
    EXPECT_FALSE(list.IsExistNo(&param, M::MARK_CIRCLE, S::STYLE_NUMBER, 1));
    EXPECT_EQ(list.GetMaxItemNo(&param, M::MARK_CIRCLE, S::STYLE_NUMBER), 6);
    // Filling the gaps starts from 0 whatever the start number.
    param.m_env.m_fillGaps = true;
    EXPECT_EQ(list.GetStartNo(&param, M::MARK_CIRCLE, S::STYLE_NUMBER, 5), 1);
    EXPECT_EQ(list.GetStartNo(&param, M::MARK_CIRCLE, S::STYLE_UPPER, 9), 0);
    CArea1ObjectArray empty;
    EXPECT_EQ(empty.GetStartNo(&param, M::MARK_CIRCLE, S::STYLE_NUMBER, 5), 0);
}

TEST_F(CArea1ObjectArrayTest, NumbersContinueAfterTheHighestWithoutFillingGaps)
{
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 0);
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, -1);
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 2);
    Add(M::MARK_CIRCLE, S::STYLE_UPPER, 0); // groups are separate: the same number again
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, -1);
    Add(M::MARK_CIRCLE, S::STYLE_UPPER, -1);
    list.CheckItemNo(&param);
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 3, 2, 0, 4, 1}));
    EXPECT_EQ(Saved(), std::vector<bool>(6, false));
    list.CheckItemNo(&param);
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 3, 2, 0, 4, 1}));
}

TEST_F(CArea1ObjectArrayTest, FillingGapsRenumbersBrokenGroups)
{
    param.m_env.m_fillGaps = true;
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 0);  // group A: 0, 2 after a deletion
    Add(M::MARK_SQUARE, S::STYLE_NUMBER, 1);  // group B: 1, 0 in order already
    Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 2);
    Add(M::MARK_SQUARE, S::STYLE_NUMBER, 0);
    Add(M::MARK_CIRCLE, S::STYLE_UPPER, 1);   // group C: a duplicate
    Add(M::MARK_CIRCLE, S::STYLE_UPPER, 1);
    Add(M::MARK_CIRCLE, S::STYLE_ROMAN, -1);  // group D: a number out of range
    list.CheckItemNo(&param);
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(Saved(), (std::vector<bool>{false, false, true, false, true, false, true}));
    CArea1ObjectArray empty;
    empty.CheckItemNo(&param);
    empty.SetSortIndex();
    EXPECT_TRUE(empty.empty());
}

TEST_F(CArea1ObjectArrayTest, SearchesAndRemovals)
{
    const CArea1ObjectPtr a = Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 0);
    const CArea1ObjectPtr b = Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 1);
    const CArea1ObjectPtr c = Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 2);
    b->m_object.head.layer = 4;
    EXPECT_EQ(list.GetSize(1), 2);
    EXPECT_EQ(list.GetSize(4), 1);
    EXPECT_EQ(list.Search(2), b);
    EXPECT_EQ(list.Search(9), nullptr);
    EXPECT_EQ(list.Search(&c->m_object.head), c);
    API_Elem_Head unknown = {};
    EXPECT_EQ(list.Search(&unknown), nullptr);
    EXPECT_FALSE(list.Remove(&unknown));
    EXPECT_TRUE(list.Remove(&a->m_object.head));
    EXPECT_EQ(list.size(), 2u);

    CArea1ObjectPtrArray pointers;
    pointers.Add(c);
    pointers.Add(c);
    pointers.Add(b);
    EXPECT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers.SearchIndex(2), 1);
    EXPECT_EQ(pointers.SearchIndex(1), -1);
    EXPECT_EQ(pointers.GetMaxItemNo(), 2);
    EXPECT_EQ(CArea1ObjectPtrArray().GetMaxItemNo(), -1);
    list.Remove(pointers);
    EXPECT_TRUE(list.empty());
    // Unlinked figures live on while something holds them.
    EXPECT_EQ(b->m_code, 2);
}

// ---- The archive form -------------------------------------------------------------------------------------------

// Entries of the list's archive form: kind, code, sort index, number.
FixtureBytes& Entry(FixtureBytes& b, int kind, int code, int sortIndex, int number)
{
    return b.I32(kind).I32(code).I32(sortIndex).I32(number);
}

TEST_F(CArea1ObjectArrayTest, TheArchiveFormWithFiguresOfSeveralKinds)
{
    const std::vector<CArea1Object::TYPE> kinds = {CArea1Object::TYPE_TRIANGLE,  CArea1Object::TYPE_RECTSLANT,
                                                   CArea1Object::TYPE_ARC3POINT, CArea1Object::TYPE_ARCCENTER,
                                                   CArea1Object::TYPE_TRAPEZOID, CArea1Object::TYPE_ARC,
                                                   CArea1Object::TYPE_CIRCLE,    CArea1Object::TYPE_ELLIPSE};
    FixtureBytes bytes;
    bytes.I32(static_cast<int>(kinds.size()));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int code = 10 + static_cast<int>(i);
        CArea1ObjectPtr figure = CreateArea1Object(&param, kinds[i], code, M::MARK_CIRCLE, S::STYLE_NUMBER,
                                                   static_cast<int>(i) * 2);
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->m_type, kinds[i]);
        figure->m_sortIndex = static_cast<int>(kinds.size() - 1 - i);
        list.push_back(figure);
        Entry(bytes, kinds[i], code, figure->m_sortIndex, figure->m_itemNo);
    }
    MemoryArchive writer(1047);
    EXPECT_TRUE(list.Serialize(writer, &param));
    EXPECT_EQ(writer.Bytes(), bytes.Bytes());

    CArea1ObjectArray read;
    MemoryArchive reader(1047, bytes.Bytes());
    EXPECT_TRUE(read.Serialize(reader, &param));
    EXPECT_EQ(reader.GetReadRemaining(), 0);
    ASSERT_EQ(read.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(read[i]->m_type, kinds[i]);
        EXPECT_EQ(read[i]->m_code, list[i]->m_code);
        EXPECT_EQ(read[i]->m_sortIndex, list[i]->m_sortIndex);
        EXPECT_EQ(read[i]->m_itemNo, list[i]->m_itemNo);
        // Mark and numbering style come later from the objects' records.
        EXPECT_EQ(read[i]->m_mark, M::MARK_UNDEFINED);
        EXPECT_EQ(read[i]->m_style, S::STYLE_UNDEFINED);
    }
}

TEST_F(CArea1ObjectArrayTest, OldRectanglesAndUnknownKinds)
{
    FixtureBytes bytes;
    bytes.I32(3);
    Entry(bytes, 2, 5, 0, 1);  // an old rectangle
    Entry(bytes, 12, 6, 1, 2); // no such kind: skipped with its three values
    Entry(bytes, 8, 7, 2, 3);
    CArea1ObjectArray read;
    MemoryArchive reader(1047, bytes.Bytes());
    EXPECT_TRUE(read.Serialize(reader, &param));
    EXPECT_EQ(reader.GetReadRemaining(), 0);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->m_type, CArea1Object::TYPE_RECTSLANT);
    EXPECT_EQ(read[0]->m_code, 5);
    EXPECT_EQ(read[1]->m_type, CArea1Object::TYPE_CIRCLE);
    EXPECT_EQ(read[1]->m_code, 7);

    // Written back, the rectangle is a slanted rectangle.
    MemoryArchive writer(1047);
    read.Serialize(writer, &param);
    FixtureBytes back;
    back.I32(2);
    Entry(back, 3, 5, 0, 1);
    Entry(back, 8, 7, 2, 3);
    EXPECT_EQ(writer.Bytes(), back.Bytes());

    EXPECT_EQ(CreateArea1Object(&param, CArea1Object::TYPE_NONE, 1, M::MARK_CIRCLE, S::STYLE_NUMBER, 0), nullptr);
    EXPECT_EQ(CreateArea1Object(&param, static_cast<CArea1Object::TYPE>(10), 1, M::MARK_CIRCLE, S::STYLE_NUMBER, 0),
              nullptr);
    EXPECT_EQ(CreateArea1Object(&param, static_cast<CArea1Object::TYPE>(-1), 1, M::MARK_CIRCLE, S::STYLE_NUMBER, 0),
              nullptr);
}

TEST_F(CArea1ObjectArrayTest, OlderArchivesAndDamagedLists)
{
    // Before 1001 no list is stored; at 1001 the entries hold the kind alone.
    CArea1ObjectArray none;
    MemoryArchive at1000(1000, FixtureBytes().I32(1).Bytes());
    EXPECT_TRUE(none.Serialize(at1000, &param));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(at1000.GetReadRemaining(), 4);
    CArea1ObjectArray kindsOnly;
    MemoryArchive at1001(1001, FixtureBytes().I32(2).I32(1).I32(8).Bytes());
    EXPECT_TRUE(kindsOnly.Serialize(at1001, &param));
    ASSERT_EQ(kindsOnly.size(), 2u);
    EXPECT_EQ(kindsOnly[1]->m_type, CArea1Object::TYPE_CIRCLE);
    EXPECT_EQ(kindsOnly[1]->m_code, 0);
    EXPECT_EQ(kindsOnly[1]->m_sortIndex, -1);
    EXPECT_EQ(kindsOnly[1]->m_itemNo, -1);

    FixtureBytes whole;
    whole.I32(2);
    Entry(whole, 1, 5, 0, 1);
    Entry(whole, 8, 7, 1, 2);
    std::vector<Bytes> damaged = Truncations(whole.Bytes());
    damaged.push_back(FixtureBytes().I32(-1).Bytes());
    damaged.push_back(FixtureBytes().I32(1000000).I32(1).Bytes());
    for (const Bytes& input : damaged) {
        SCOPED_TRACE(std::to_string(input.size()) + " bytes");
        CArea1ObjectArray read;
        const CArea1ObjectPtr kept = Add(M::MARK_CIRCLE, S::STYLE_NUMBER, 0);
        read.push_back(kept);
        MemoryArchive reader(1047, input);
        EXPECT_FALSE(read.Serialize(reader, &param));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], kept);
    }
}

} // namespace
