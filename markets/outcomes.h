// SPDX-License-Identifier: MIT
// What a spending method feels like to live with, across the markets of one
// run (a simulation's paths or history's stretches): the 10th, 50th and
// 90th percentiles (percentiles.h) of each market's lowest year's spending,
// average spending and years cut over the horizon (SpendingTally), and of
// its balance at the horizon, all in today's money, and the share of
// markets that paid in full throughout.
//
// For a rule that cannot run out (CannotRunOut) that share says nothing:
// with a floor it is the share of markets whose spending never fell below
// the floor (a year that cannot pay the floor is one that was not paid in
// full); without one there is no success to show.
//
// With returns that do not vary every market is the schedule, so each
// percentile is the schedule's own figure.
#pragma once

#include <cstdint>
#include <optional>

#include "markets/percentiles.h"
#include "markets/simulation.h"
#include "model/life_plan.h"

namespace nestora {

struct Outcomes {
    std::int32_t markets = 0;
    Percentiles lowestSpend;
    Percentiles averageSpend;
    Percentiles yearsCut;
    Percentiles endBalance;
    std::optional<double> success;  // a share, 0 … 1
};

// True when `life`'s success is one to show.
bool ShowsSuccess(const LifePlan& life);

Outcomes OutcomesOf(const SimulatedPaths& paths, const LifePlan& life);

}  // namespace nestora
