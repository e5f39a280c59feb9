// SPDX-License-Identifier: MIT
#include "markets/method_table.h"

namespace nestora {

namespace {

// Calls `run` once for each rule of SpendingRuleNames, on a copy of `life` that differs only in
// its rule. Rows come out in SpendingRuleNames' order.
template <class Run>
std::vector<MethodRow> EveryMethod(const LifePlan& life, Run run) {
    std::vector<MethodRow> rows;
    for (const NameRow<SpendingRule>& method : SpendingRuleNames) {
        LifePlan with = life;
        with.rule = method.value;
        // OutcomesOf gets the altered copy, so whether success is shown follows this row's rule
        // rather than the plan's.
        rows.push_back({method.value, OutcomesOf(run(with), with)});
    }
    return rows;
}

}  // namespace

std::vector<MethodRow> CompareMethods(const Plan& plan, const Projection& projection,
                                      const SimulationOptions& options, const LifePlan& life) {
    // Every call gets the same options, so each rule meets the same seed's markets.
    return EveryMethod(
        life, [&](const LifePlan& with) { return SimulatePaths(plan, projection, options, with); });
}

std::vector<MethodRow> CompareMethodsInHistory(const Plan& plan, const Projection& projection,
                                               const HistoryOptions& options,
                                               const LifePlan& life) {
    return EveryMethod(life, [&](const LifePlan& with) {
        // Only the stretches are kept; the history's summary and worst stretch are dropped.
        return RunHistory(plan, projection, options, with).stretches;
    });
}

}  // namespace nestora
