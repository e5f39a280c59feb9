// SPDX-License-Identifier: MIT
#include "workers/simulation_worker.h"

#include <utility>

#include "projection/catch_point.h"

namespace nestora {

std::uint64_t SimulationWorker::submit(const Plan& plan, const Projection& projection,
                                       const SimulationOptions& options, const LifePlan& life) {
    // The copied options point at the worker's stop flag, so a run ends early once the worker is
    // being destroyed.
    SimulationOptions stoppable = options;
    stoppable.stop = &worker_.stopping();
    return worker_.submit(
        [this, plan, projection, options = stoppable, life](std::uint64_t ticket) {
            SimulationOutcome outcome;
            outcome.ticket = ticket;
            // The error text is empty when nothing was thrown.
            outcome.error =
                ErrorOf([&] {
                    SimulatedPaths paths = SimulatePaths(plan, projection, options, life);
                    outcome.outcomes = std::make_shared<const Outcomes>(OutcomesOf(paths, life));
                    outcome.simulation = std::make_shared<const Simulation>(
                        Summarize(std::move(paths), options.threads));
                }).value_or("");
            // A result is reported only when no newer ticket exists and the worker is not
            // stopping.
            if (worker_.isLatest(ticket) && !worker_.stopping()) done_(std::move(outcome));
        });
}

}  // namespace nestora
