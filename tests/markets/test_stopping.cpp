// SPDX-License-Identifier: MIT
// A run asked to stop ends between two markets with Stopped.
#include <gtest/gtest.h>

#include "markets/simulation.h"
#include "markets/solver.h"
#include "support/simulation_support.h"

namespace nestora {
namespace {

using testing::Projected;

// The flag is set before the first call, so every Simulate and Solve below must throw Stopped
// instead of returning a result.
TEST(Stopping, ASimulationOrASolveAskedToStopEndsWithStopped) {
    const Projected p(DefaultPlan());
    StopFlag stop = true;
    SimulationOptions options;
    options.paths = MaxPaths;
    options.stop = &stop;
    EXPECT_THROW(Simulate(p.plan(), p.projection(), options), Stopped);
    SolveOptions solve;
    solve.simulation = options;
    // Each quantity is solved twice, without and with historyStockShare; the share is reset
    // afterwards so the next quantity starts from the plain options again.
    for (const SolveFor quantity : {SolveFor::Draw, SolveFor::Spend, SolveFor::Retire}) {
        EXPECT_THROW(Solve(p.plan(), {}, quantity, solve), Stopped);
        solve.historyStockShare = 0.6;
        EXPECT_THROW(Solve(p.plan(), {}, quantity, solve), Stopped);
        solve.historyStockShare.reset();
    }
    // Not set, the flag changes nothing.
    stop = false;
    // Cut to 500 paths so the two full runs stay short; a cleared flag and no flag at all must
    // fund the same number of paths.
    options.paths = 500;
    SimulationOptions plain = options;
    plain.stop = nullptr;
    EXPECT_EQ(Simulate(p.plan(), p.projection(), options).fundedPaths,
              Simulate(p.plan(), p.projection(), plain).fundedPaths);
}

}  // namespace
}  // namespace nestora
