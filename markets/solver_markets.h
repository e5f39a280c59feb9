// SPDX-License-Identifier: MIT
// The markets the solver tries every value on, and how many of them pay the
// full amount through the horizon. Simulated markets draw their yearly
// growth factors once, as SimulatePaths draws them for the same seed, and
// every plan tried runs through those same factors by the same year rule in
// the same order of operations: a plan's count is the fundedPaths that
// Simulate gives it, without drawing the markets again or taking
// percentiles. With returns that do not vary the one market is the
// schedule (every path alike, as the simulation takes it); with history,
// the stretches of RunHistory.
//
// Two things keep a solve within a few simulations' time:
//  - When the plans tried share their saving years (the draw and the
//    spending change only what savings pay; the years to retirement only
//    where the saving stops), each market walks its saving years once, here,
//    and keeps its balance at each retirement tried; a tally walks only the
//    retirement years from it, bit for bit the walk from year 1.
//  - When a market's outcome is monotone in the value tried (the fixed
//    rule: a larger draw, spending or smaller saving never leaves a larger
//    balance in any year), a tally that settled a question settles some
//    markets for every later value: once a value succeeds, the markets that
//    failed it fail every value further on; once one fails, those that
//    paid it pay every value back toward the answer. Later tallies walk
//    only the markets not settled, and count the same.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "markets/simulated_markets.h"
#include "markets/simulation.h"
#include "model/life_plan.h"
#include "projection/plan.h"

namespace nestora {

struct MarketTally {
    std::int32_t funded = 0;
    std::int32_t markets = 0;
};

// Which balances at retirement the markets keep.
enum class KeptRetirements {
    None,      // the plans tried save differently (saving): every tally walks every year
    PlansOwn,  // every plan tried retires as `plan` does, after the same saving years
    Each,      // the plans tried retire after 0 … mostSavingYears of `plan`'s saving years
};

class SolverMarkets {
  public:
    // `plan` gives the return the factors are drawn with; the plans tried
    // must share it and have at most `mostSavingYears` saving years, and
    // `kept` says what else they share with `plan` and `life`. Raises as
    // MakeSimulatedMarkets does.
    SolverMarkets(const Plan& plan, const Projection& projection, const LifePlan& life,
                  const SimulationOptions& options, std::optional<double> historyStockShare,
                  std::int32_t mostSavingYears, KeptRetirements kept = KeptRetirements::None);

    // Raises EOverflow when a balance leaves the double range, and what the
    // schedule or history raise. With `everyMarket` the markets settled are
    // walked too, and the count settles nothing.
    MarketTally tally(const Plan& plan, const Projection& projection, const LifePlan& life,
                      bool everyMarket = false);
    // The markets a plan of n saving years meets.
    std::int32_t markets(std::int32_t n) const;

    // From now on each simulated market's outcome is taken as monotone in
    // the value tried, and every later tally's value lies beyond the last
    // one settled (strictly between the values known to succeed and to fail).
    void settleAsMonotone() { monotone_ = true; }
    // The last tally's value succeeded (or not): settles the markets whose
    // outcome there decides every later value.
    void settled(bool succeeded);
    // Every market is walked again from now on.
    void forgetSettled();

  private:
    MarketTally simulated(const SimulatedMarkets& m, bool everyMarket);

    SimulationOptions options_;
    std::optional<double> stockShare_;
    bool keeps_ = false;  // balances at retirement kept for years firstKept_ … lastKept_
    std::int32_t firstKept_ = 0;
    std::int32_t lastKept_ = 0;
    // Per path, factors of years firstKept_ + 1 … (1 … without keeps_) in order.
    std::int32_t years_ = 0;
    std::vector<double> factors_;  // path-major, years_ a path
    // keeps_: per path and retirement year n, the balance to retire with in
    // today's money and whether it was in the double range, nominal; the
    // saving year whose cost took all there was (none: past lastKept_).
    std::vector<double> retiring_;
    std::vector<char> retiringFinite_;
    std::vector<std::int32_t> ranOutIn_;
    // Each market's standing: 0 not settled, 1 pays every later value, −1
    // pays none.
    std::vector<signed char> settled_;
    std::vector<signed char> last_;  // the last tally's outcome of each market not settled
    bool monotone_ = false;
    bool lastSimulated_ = false;
    LifePlan life_;  // its ages, for the years of retirement
};

}  // namespace nestora
