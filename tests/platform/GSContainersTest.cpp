/*
 * Exercises the array, hash table and hash set templates through sequences of edits whose final
 * content and order are compared. Array positions are checked and a bad one ends the process,
 * while lookups that miss report it through their result. The table and the set are expected to
 * keep insertion order across deletions.
 */
#include "GSArray.hpp"
#include "GSHashSet.hpp"
#include "GSHashTable.hpp"
#include "UniString.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GSArray, OrderedListOperations)
{
    GS::Array<int> a{3, 1};
    a.Push(4);
    a.Insert(0, 9);
    // A position equal to the size is allowed and appends.
    a.Insert(a.GetSize(), 5);
    EXPECT_EQ(a, (GS::Array<int>{9, 3, 1, 4, 5}));
    EXPECT_EQ(a.FindFirst(4), 3u);
    EXPECT_EQ(a.FindFirst(7), GS::MaxUIndex);
    EXPECT_TRUE(a.Contains(1));
    // Delete takes a position, so this removes the 3 and leaves 9, 1, 4, 5. After Pop and Push the
    // list is 9, 1, 4, 9, which is why DeleteAll counts two.
    a.Delete(1);
    EXPECT_EQ(a.Pop(), 5);
    a.Push(9);
    EXPECT_EQ(a.DeleteAll(9), 2u);
    EXPECT_EQ(a, (GS::Array<int>{1, 4}));
    EXPECT_EQ(a.GetFirst(), 1);
    EXPECT_EQ(a.GetLast(), 4);
    int sum = 0;
    for (int v : a) sum += v;
    EXPECT_EQ(sum, 5);
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(GSArrayDeathTest, PositionBeyondTheListStops)
{
    GS::Array<int> a{1};
    EXPECT_DEATH((void)a[1], "out of range");
    EXPECT_DEATH(a.Insert(3, 0), "out of range");
}

TEST(GSHashTable, KeepsInsertionOrder)
{
    GS::HashTable<GS::UniString, int> t;
    EXPECT_TRUE(t.Add(u"c", 1));
    EXPECT_TRUE(t.Add(u"a", 2));
    EXPECT_TRUE(t.Add(u"b", 3));
    EXPECT_FALSE(t.Add(u"a", 9));
    // Put replaces the value but keeps the key's place, so a still comes before b.
    t.Put(u"a", 4);
    t.Put(u"d", 5);
    EXPECT_TRUE(t.Delete(u"c"));
    EXPECT_FALSE(t.Delete(u"c"));
    std::vector<std::u16string> keys;
    std::vector<int> values;
    for (const auto& [key, value] : t) {
        keys.push_back(key.ToU16String());
        values.push_back(value);
    }
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"a", u"b", u"d"}));
    EXPECT_EQ(values, (std::vector<int>{4, 3, 5}));
    EXPECT_EQ(t.Get(u"b"), 3);  // the index follows the deletion
    int v = 0;
    EXPECT_TRUE(t.Get(u"d", &v));
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(t.Get(u"x", &v));
    EXPECT_TRUE(t.ContainsKey(u"a"));
    // A missing key is created with 0 before 7 is added.
    t[u"e"] += 7;
    EXPECT_EQ(t.Get(u"e"), 7);
    EXPECT_EQ(t.GetSize(), 4u);
}

TEST(GSHashSet, AddContainsDelete)
{
    GS::HashSet<int> s{5, 2, 5};
    EXPECT_EQ(s.GetSize(), 2u);
    EXPECT_TRUE(s.Contains(2));
    EXPECT_TRUE(s.Delete(5));
    EXPECT_FALSE(s.Contains(5));
    std::vector<int> items(s.begin(), s.end());
    EXPECT_EQ(items, std::vector<int>{2});
}

}  // namespace
