// SPDX-License-Identifier: MIT
// Runs the simulation on a LatestWorker, so that typing never waits for it,
// and only for the latest plan: a run whose plan has been replaced while it
// was under way is dropped, not reported.
//
// `done` is called on the worker's thread with the ticket of the run and its
// result or its error's text; the window passes it on to its own thread and
// checks the ticket once more there (LatestTicket), since a newer plan may
// arrive in between. The destructor stops a run under way between two
// markets and waits for it; a stopped run is not reported.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "markets/outcomes.h"
#include "markets/simulation.h"
#include "model/life_plan.h"
#include "projection/plan.h"
#include "workers/latest_worker.h"

namespace nestora {

struct SimulationOutcome {
    std::uint64_t ticket = 0;
    std::shared_ptr<const Simulation> simulation;  // null after an error
    std::shared_ptr<const Outcomes> outcomes;      // of the same markets
    std::string error;                             // the error's text
};

class SimulationWorker {
  public:
    using Done = std::function<void(SimulationOutcome)>;

    explicit SimulationWorker(Done done) : done_(std::move(done)) {}

    // Returns the run's ticket, larger than every ticket before it. `life`
    // must pass CheckLifePlan.
    std::uint64_t submit(const Plan& plan, const Projection& projection,
                         const SimulationOptions& options, const LifePlan& life = {});
    std::uint64_t latestTicket() const { return worker_.latestTicket(); }

  private:
    Done done_;
    LatestWorker worker_;  // last: stopped first
};

}  // namespace nestora
