// SPDX-License-Identifier: MIT
// What a spending rule feels like across the markets shown, in one plain
// sentence, each figure the median with the 10th and 90th percentiles:
//   "Spending in today's money: at its lowest 36,500 (31,200 to 40,100), on
//    average 41,900 (35,800 to 52,300); years cut by more than 10 %: 2 (0 to
//    11); left at the horizon 412,000 (0 to 1,980,500); the floor held in
//    93 % of markets."
// Sums and years are rounded to whole numbers and written by `count`; the
// last part is left out when the rule's success is not shown
// (ShowsSuccess), and says "paid in full" for a rule without a floor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "markets/outcomes.h"

namespace nestora {

std::string OutcomesSentence(const Outcomes& outcomes, bool hasFloor,
                             const std::function<std::string(std::int64_t)>& count);

}  // namespace nestora
