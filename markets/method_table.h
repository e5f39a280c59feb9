// SPDX-License-Identifier: MIT
// Every spending method for the plan as it stands, side by side: one row
// per rule of SpendingRuleNames, each the plan with that rule and nothing
// else changed, run through the same markets (the same seed's simulated
// markets, or the same stretches of history), with what it feels like to
// live with (outcomes.h). The floor and the ceiling hold every rule but
// fixed as they hold the plan's own.
#pragma once

#include <vector>

#include "markets/history.h"
#include "markets/outcomes.h"
#include "markets/simulation.h"
#include "model/life_plan.h"
#include "projection/plan.h"

namespace nestora {

struct MethodRow {
    SpendingRule rule = SpendingRule::Fixed;
    Outcomes outcomes;
};

// Raises what SimulatePaths and RunHistory raise (Stopped once options.stop is set).
std::vector<MethodRow> CompareMethods(const Plan& plan, const Projection& projection,
                                      const SimulationOptions& options, const LifePlan& life);
std::vector<MethodRow> CompareMethodsInHistory(const Plan& plan, const Projection& projection,
                                               const HistoryOptions& options, const LifePlan& life);

}  // namespace nestora
