// SPDX-License-Identifier: MIT
// The methods' table as the window shows it (method_table.h), one row per
// method: its name, marked when it is the plan's own ("▸ vpw"), the share
// of markets that succeed (whole percent; "no floor" for a rule that cannot
// run out and has none), the lowest spending's 10th percentile, the average
// spending's median and the balance at the horizon's median, sums whole in
// today's money, written by `count`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "markets/method_table.h"

namespace nestora {

struct MethodTableLine {
    std::string method;
    std::string success;
    std::string lowest;
    std::string average;
    std::string end;
    bool chosen = false;
};

std::vector<MethodTableLine> MethodTableLines(
    const std::vector<MethodRow>& rows, SpendingRule chosen,
    const std::function<std::string(std::int64_t)>& count);

// The columns' titles, in the order of MethodTableLine's texts.
inline const char* const MethodTableTitles[] = {"Method", "Success", "Lowest spending (p10)",
                                                "Average spending (p50)", "End balance (p50)"};

}  // namespace nestora
