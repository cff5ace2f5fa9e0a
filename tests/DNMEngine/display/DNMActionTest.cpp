/*
 * Checks the action builders through one table: each row names a builder, calls it and lists the
 * fields it must return. The loop compares the fields and gathers the modes, so that a mode lost
 * or used twice shows up in the final count. A second test covers copying and unusual counts.
 */
#include "DNMEngine/display/DNMAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using dunmere::_Action;
using dunmere::DNMAction;

namespace {

struct Case {
    const char* builder;
    // A std::function lets builders without arguments and lambdas that bind a count share one
    // table.
    std::function<_Action()> build;
    _Action expected;  // mode, loops done, forward, backward, reverse, stopped
};

} // namespace

TEST(DNMAction, EachBuilderGivesItsModeFlagsAndCounts) {
    // The reverse flag marks builders that start backwards: forward-and-reverse (3) has it false,
    // reverse-and-forward (4) true. Counted loops fill the side they play, so 3 forward loops give
    // 3 and 0, while a there-and-back count of 5 is stored on both sides.
    const Case cases[] = {
        {"Reset", DNMAction::Reset, {0, 0, 0, 0, false, false}},
        {"SetNotAnimating", DNMAction::SetNotAnimating, {0, 0, 0, 0, false, true}},
        {"SetAnimationOnce", DNMAction::SetAnimationOnce, {1, 0, 0, 0, false, false}},
        {"SetAnimationReverseOnce", DNMAction::SetAnimationReverseOnce, {2, 0, 0, 0, true, false}},
        {"SetAnimationForwardAndReverse", DNMAction::SetAnimationForwardAndReverse, {3, 0, 0, 0, false, false}},
        {"SetAnimationReverseAndForward", DNMAction::SetAnimationReverseAndForward, {4, 0, 0, 0, true, false}},
        {"SetAnimationLoopForward", DNMAction::SetAnimationLoopForward, {5, 0, 0, 0, false, false}},
        {"SetAnimationLoopReverse", DNMAction::SetAnimationLoopReverse, {6, 0, 0, 0, true, false}},
        {"SetAnimationLoopForwardAndBack", DNMAction::SetAnimationLoopForwardAndBack, {7, 0, 0, 0, false, false}},
        {"SetAnimationLoopBackAndForth", DNMAction::SetAnimationLoopBackAndForth, {8, 0, 0, 0, true, false}},
        {"SetAnimationLoopForwardWithCount(3)", [] { return DNMAction::SetAnimationLoopForwardWithCount(3); },
         {9, 0, 3, 0, false, false}},
        {"SetAnimationLoopReverseWithCount(4)", [] { return DNMAction::SetAnimationLoopReverseWithCount(4); },
         {10, 0, 0, 4, true, false}},
        {"SetLastFrame", DNMAction::SetLastFrame, {11, 0, 0, 0, false, true}},
        {"SetAnimationLoopForwardAndBackWithCount(5)",
         [] { return DNMAction::SetAnimationLoopForwardAndBackWithCount(5); }, {12, 0, 5, 5, false, false}},
        {"SetAnimationLoopBackAndForthWithCount(2)",
         [] { return DNMAction::SetAnimationLoopBackAndForthWithCount(2); }, {13, 0, 2, 2, true, false}},
    };
    std::set<int> modes;
    for (const Case& c : cases) {
        // Adds the builder's name to a failure, which would otherwise show only the shared loop
        // line.
        SCOPED_TRACE(c.builder);
        const _Action a = c.build();
        EXPECT_EQ(a.mode, c.expected.mode);
        EXPECT_EQ(a.loopsDone, 0);
        EXPECT_EQ(a.forwardCount, c.expected.forwardCount);
        EXPECT_EQ(a.backwardCount, c.expected.backwardCount);
        EXPECT_EQ(a.reverse, c.expected.reverse);
        EXPECT_EQ(a.stopped, c.expected.stopped);
        modes.insert(a.mode);
    }
    // Fifteen rows give fourteen modes because Reset and SetNotAnimating share mode 0 and differ
    // only in the stopped flag.
    EXPECT_EQ(modes.size(), 14u) << "the fourteen modes 0 to 13";
}

TEST(DNMAction, IsAPlainValueCopiedWhole) {
    _Action a = DNMAction::SetAnimationLoopForwardWithCount(7);
    _Action b = a;
    // Writing to the copy must leave the source at 0, while the count of 7 came across with it.
    b.loopsDone = 3;
    EXPECT_EQ(a.loopsDone, 0);
    EXPECT_EQ(b.forwardCount, 7);
    // A count of zero or below is kept as given: the player decides what it means.
    EXPECT_EQ(DNMAction::SetAnimationLoopReverseWithCount(-1).backwardCount, -1);
}
