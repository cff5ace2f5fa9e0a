/*
 * Checks a fixed-capacity pointer array through its public calls: the tests fill it with the
 * addresses of static ints, change it, and compare the whole contents in order. The helpers build
 * and read those contents, so an expected value is a plain list of slot addresses. The last two
 * tests hold real string objects instead, because they depend on the objects' own equality and
 * reference count.
 */
#include "DNMEngine/core/DNMArray.h"

#include "platform/String.h"

#include <gtest/gtest.h>

#include <vector>

using dunmere::DNMArray;

namespace {

// Cells to point at: their addresses are all the array sees.
int slots[DNMArray::kCapacity + 2];

// Different indexes give different addresses, so equal pointers mean the same slot. The two cells
// past kCapacity give the full-array test objects that the array never held.
void* slot(int i) { return &slots[i]; }

void fill(DNMArray& a, int n) {
    for (int i = 0; i < n; ++i) a.AddObject(slot(i));
}

// Comparing against this checks length, order and the absence of gaps at once.
std::vector<void*> contents(const DNMArray& a) {
    std::vector<void*> out;
    for (int i = 0; i < a.Count(); ++i) out.push_back(a.ObjectAtIndex(i));
    return out;
}

} // namespace

TEST(DNMArray, AppendsInOrder) {
    DNMArray a;
    EXPECT_EQ(a.Count(), 0);
    fill(a, 3);
    EXPECT_EQ(contents(a), (std::vector<void*>{slot(0), slot(1), slot(2)}));
}

TEST(DNMArray, InsertClampsItsIndex) {
    struct Case {
        int index;
        std::vector<int> expected;  // slot numbers; 9 is the inserted one
    };
    // With three cells in use, index 3 equals the count and appends. Index 5 ends up there too,
    // and -1 goes to the front like 0.
    const Case cases[] = {
        {0, {9, 0, 1, 2}},  {1, {0, 9, 1, 2}}, {2, {0, 1, 9, 2}},
        {3, {0, 1, 2, 9}},  {5, {0, 1, 2, 9}}, {-1, {9, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        DNMArray a;
        fill(a, 3);
        a.AddObject(slot(9), c.index);
        std::vector<void*> expected;
        for (int s : c.expected) expected.push_back(slot(s));
        EXPECT_EQ(contents(a), expected) << "index " << c.index;
    }
}

TEST(DNMArray, RemovalShiftsLaterCellsDown) {
    DNMArray a;
    fill(a, 4);
    a.RemoveObjectAtIndex(1);
    EXPECT_EQ(contents(a), (std::vector<void*>{slot(0), slot(2), slot(3)}));
    EXPECT_EQ(a.ObjectAtIndex(3), nullptr);  // the freed cell is not readable

    // Index 2 is now the last of three, so this removal has nothing to shift.
    a.RemoveObjectAtIndex(2);
    EXPECT_EQ(contents(a), (std::vector<void*>{slot(0), slot(2)}));
}

TEST(DNMArray, RemoveObjectTakesOnlyTheFirstOfTwins) {
    DNMArray a;
    a.AddObject(slot(1));
    a.AddObject(slot(0));
    a.AddObject(slot(1));
    // The twins sit at 0 and 2. Taking the last one would leave slot 1 before slot 0, so the order
    // below shows which went.
    a.RemoveObject(slot(1));
    EXPECT_EQ(contents(a), (std::vector<void*>{slot(0), slot(1)}));
    a.RemoveObject(slot(5));  // absent: nothing happens
    EXPECT_EQ(a.Count(), 2);
    EXPECT_TRUE(a.ContainsObject(slot(1)));
    EXPECT_FALSE(a.ContainsObject(slot(5)));
}

TEST(DNMArray, IndexesOutsideTheUsedCellsAreHarmless) {
    DNMArray a;
    fill(a, 2);
    EXPECT_EQ(a.ObjectAtIndex(2), nullptr);  // index == count
    EXPECT_EQ(a.ObjectAtIndex(-1), nullptr);
    a.RemoveObjectAtIndex(2);
    a.RemoveObjectAtIndex(-1);
    EXPECT_EQ(contents(a), (std::vector<void*>{slot(0), slot(1)}));
}

TEST(DNMArray, RemoveAllEmptiesAndAllowsReuse) {
    DNMArray a;
    fill(a, 5);
    a.RemoveAllObjects();
    EXPECT_EQ(a.Count(), 0);
    // Index 0 held slot 0 a moment ago, so null here shows that the old pointer can't be read
    // back.
    EXPECT_EQ(a.ObjectAtIndex(0), nullptr);
    EXPECT_FALSE(a.ContainsObject(slot(0)));
    a.AddObject(slot(7));
    EXPECT_EQ(contents(a), (std::vector<void*>{slot(7)}));
}

TEST(DNMArray, FullArrayRefusesFurtherObjects) {
    DNMArray a;
    fill(a, DNMArray::kCapacity);
    ASSERT_EQ(a.Count(), DNMArray::kCapacity);

    testing::internal::CaptureStderr();
    a.AddObject(slot(DNMArray::kCapacity));
    // An insert that shifted cells before checking for room would lose the last object or replace
    // slot 0; both ends are checked below.
    a.AddObject(slot(DNMArray::kCapacity + 1), 0);
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("DNMArray is full"), std::string::npos) << log;
    EXPECT_EQ(a.Count(), DNMArray::kCapacity);
    EXPECT_EQ(a.ObjectAtIndex(0), slot(0));
    EXPECT_EQ(a.ObjectAtIndex(DNMArray::kCapacity - 1), slot(DNMArray::kCapacity - 1));
    EXPECT_FALSE(a.ContainsObject(slot(DNMArray::kCapacity)));

    // Room again after a removal.
    a.RemoveObjectAtIndex(0);
    // The removal moved the later cells down by one, so the free place is the last one.
    a.AddObject(slot(DNMArray::kCapacity));
    EXPECT_EQ(a.ObjectAtIndex(DNMArray::kCapacity - 1), slot(DNMArray::kCapacity));
}

TEST(DNMArray, IndexOfObjectUsesTheObjectsEquality) {
    platform::String first("a"), second("b"), copyOfSecond("b"), other("c");
    DNMArray a;
    a.AddObject(&first);
    a.AddObject(&second);
    a.AddObject(&copyOfSecond);
    // The very object passed sits at 2, but the equal one at 1 comes first and wins.
    EXPECT_EQ(a.GetIndexOfObject(&copyOfSecond), 1);  // equal text, not identity
    EXPECT_EQ(a.GetIndexOfObject(&first), 0);
    EXPECT_EQ(a.GetIndexOfObject(&other), -1);
    EXPECT_EQ(a.GetIndexOfObject(nullptr), -1);
}

TEST(DNMArray, DoesNotOwnWhatItHolds) {
    auto* s = new platform::String("kept");
    {
        DNMArray a;
        a.AddObject(s);
        EXPECT_EQ(s->retainCount(), 1u);
    }
    // The array is gone by now. Had it released s, the only reference would have been dropped
    // before the test's own release.
    EXPECT_EQ(s->retainCount(), 1u);
    s->release();
}
