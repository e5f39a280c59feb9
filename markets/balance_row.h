// SPDX-License-Identifier: MIT
// What a market in double keeps of a walk of the plan's years
// (year_walk.h): the balance in today's money at the end of each year, in
// cells `stride` apart (a path's column of SimulatedPaths), whether each
// stayed in the double range, and what was spent in the horizon's
// retirement years (SpendingTally). The walk stops where the money has run
// out; the cells of the years after keep the 0 they were made with, and
// `finish` counts their spending, the other income alone.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "model/spending_tally.h"
#include "model/year_walk.h"

namespace nestora {

class BalanceRow : public WalkSink<double> {
  public:
    static constexpr bool KeepsSavingYears = true;

    BalanceRow(double* firstCell, std::size_t stride, std::int32_t horizon)
        : cell_(firstCell), stride_(stride), horizon_(horizon) {}

    void saving(std::int32_t, double, double today) { put(today); }
    void retired(std::int32_t, const RetiredYearResult<double>& paid,
                 const RetiredBalance<double>& state) {
        put(state.today);
        if (tally_.years < horizon_) tally_.add(paid.spent);
    }
    // The years of the horizon after the walk stopped, from `years`'s other
    // income; retirement starts after year n.
    template <class Years>
    void finish(Years& years, std::int32_t n) {
        for (std::int32_t y = n + tally_.years + 1; y <= n + horizon_; ++y)
            tally_.add(years.income(y));
    }
    bool finite() const { return finite_; }
    const SpendingTally& tally() const { return tally_; }

  private:
    void put(double today) {
        *cell_ = today;
        finite_ &= std::isfinite(today);
        cell_ += stride_;
    }

    double* cell_;
    std::size_t stride_;
    std::int32_t horizon_;
    SpendingTally tally_;
    bool finite_ = true;
};

}  // namespace nestora
