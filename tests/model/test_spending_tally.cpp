// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "model/spending_tally.h"

namespace nestora {
namespace {

// A year is cut when its spending is more than 10 % below the first
// year's: 35 is, 36 (exactly 10 % below 40) is not.
TEST(SpendingTally, LowestAverageAndYearsCut) {
    SpendingTally tally;
    for (const double spent : {40.0, 44.0, 35.0, 36.0}) tally.add(spent);
    EXPECT_EQ(tally.lowest, 35);
    EXPECT_EQ(tally.average(), 38.75);
    EXPECT_EQ(tally.cut, 1);
    EXPECT_EQ(SpendingTally{}.average(), 0);
}

}  // namespace
}  // namespace nestora
