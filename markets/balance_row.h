// SPDX-License-Identifier: MIT
// What a market in double keeps of a walk of the plan's years
// (year_walk.h): the balance in today's money at the end of each year, in
// cells `stride` apart (a path's column of SimulatedPaths), and whether each
// stayed in the double range. The walk stops where the money has run out;
// the cells of the years after keep the 0 they were made with.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "model/year_walk.h"

namespace nestora {

class BalanceRow : public WalkSink<double> {
  public:
    static constexpr bool KeepsSavingYears = true;

    BalanceRow(double* firstCell, std::size_t stride) : cell_(firstCell), stride_(stride) {}

    void saving(std::int32_t, double, double today) { put(today); }
    void retired(std::int32_t, const RetiredYearResult<double>&,
                 const RetiredBalance<double>& state) {
        put(state.today);
    }
    bool finite() const { return finite_; }

  private:
    void put(double today) {
        *cell_ = today;
        finite_ &= std::isfinite(today);
        cell_ += stride_;
    }

    double* cell_;
    std::size_t stride_;
    bool finite_ = true;
};

}  // namespace nestora
