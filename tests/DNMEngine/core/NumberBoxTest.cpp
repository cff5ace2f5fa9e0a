/*
 * Checks that a number box starts at zero, keeps the value it is given, and comes from its factory
 * already autoreleased.
 */
#include "DNMEngine/core/NumberBox.h"

#include <gtest/gtest.h>

using dunmere::NumberBox;

TEST(NumberBox, FreshBoxHoldsZero) {
    NumberBox<int> box;
    EXPECT_EQ(box.getValue(), 0);
    NumberBox<double> real;
    EXPECT_EQ(real.getValue(), 0.0);
}

TEST(NumberBox, FactoryStoresValueAndIsAutoreleased) {
    platform::ScopedAutoreleasePool pool;
    auto* box = NumberBox<int>::numberWithValue(-42);
    EXPECT_EQ(box->getValue(), -42);
    // The single reference is the pool's, so the test must not release the box.
    EXPECT_EQ(box->retainCount(), 1u);
    EXPECT_EQ(platform::AutoreleasePool::current().size(), 1u);

    auto* real = NumberBox<double>::numberWithValue(2.5);
    EXPECT_EQ(real->getValue(), 2.5);
    // Initialising again replaces the stored value.
    EXPECT_TRUE(real->initWithValue(-0.25));
    EXPECT_EQ(real->getValue(), -0.25);
}
