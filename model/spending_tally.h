// SPDX-License-Identifier: MIT
// What a person lives through in one market over the horizon's retirement
// years, from what is spent each year (today's money, other income
// included; after the money has run out, the other income alone): the
// lowest year's spending, the average, and the years cut, those whose
// spending fell more than CutShare below the first year's.
//   spent 40, 44, 35, 36 → lowest 35, average 38.75, years cut 1 (35 < 36)
#pragma once

#include <cstdint>

namespace nestora {

inline constexpr double CutShare = 0.1;

struct SpendingTally {
    double first = 0;
    double lowest = 0;
    double sum = 0;
    std::int32_t years = 0;
    std::int32_t cut = 0;

    void add(double spent) {
        if (years == 0) {
            first = spent;
            lowest = spent;
        }
        if (spent < lowest) lowest = spent;
        // A cut of exactly 10 % (guardrails' step) is not more than 10 %,
        // whatever the last bits of the two sums.
        if (spent < (1 - CutShare) * first * (1 - 1e-9)) ++cut;
        sum += spent;
        ++years;
    }
    double average() const { return years == 0 ? 0 : sum / years; }
};

}  // namespace nestora
