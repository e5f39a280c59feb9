// SPDX-License-Identifier: MIT
#include "markets/outcomes.h"

#include <algorithm>
#include <span>
#include <vector>

namespace nestora {

namespace {

// Takes the vector by value, so the reordering done by TakePercentiles falls on a copy and not on
// the paths' own rows.
Percentiles Of(std::vector<double> values) { return TakePercentiles(std::span<double>(values)); }

}  // namespace

bool ShowsSuccess(const LifePlan& life) {
    // Success shows for any rule that can run out, and for one that cannot only when it has a
    // floor.
    return !CannotRunOut(life.rule) || life.floorToday.has_value();
}

Outcomes OutcomesOf(const SimulatedPaths& paths, const LifePlan& life) {
    Outcomes out;
    out.markets = paths.paths;
    out.lowestSpend = Of(paths.lowestSpend);
    out.averageSpend = Of(paths.averageSpend);
    out.yearsCut = Of(paths.yearsCut);
    std::vector<double> ends;
    ends.reserve(static_cast<std::size_t>(paths.paths));
    for (std::int32_t p = 0; p < paths.paths; ++p)
        ends.push_back(paths.at(paths.savingYears + paths.horizon, p));
    out.endBalance = Of(std::move(ends));
    // With no paths, or no success to show, success stays empty; this also keeps the division from
    // a zero count.
    if (ShowsSuccess(life) && paths.paths > 0) {
        const auto full = std::count(paths.fullYears.begin(), paths.fullYears.end(), paths.horizon);
        // A path counts only when all horizon years were paid in full: 850 such of 1000 gives
        // 0.85.
        out.success = static_cast<double>(full) / paths.paths;
    }
    return out;
}

}  // namespace nestora
