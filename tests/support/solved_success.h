// SPDX-License-Identifier: MIT
// The success of a plan as the solver measures it, measured again without
// the solver: the simulation's funded share (the schedule's one market when
// returns do not vary) or history's.
#pragma once

#include "markets/history.h"
#include "markets/simulation.h"
#include "markets/solver.h"
#include "model/life_plan.h"
#include "projection/plan.h"
#include "projection/project.h"

namespace nestora::testing {

inline double SuccessOf(const Plan& plan, const LifePlan& life, const SolveOptions& options) {
    const Projection projection = ProjectionOf(plan);
    if (options.historyStockShare) {
        HistoryOptions history;
        history.stockShare = *options.historyStockShare;
        history.horizon = options.simulation.horizon;
        return RunHistory(plan, projection, history, life).summary.funded();
    }
    return Simulate(plan, projection, options.simulation, life).funded();
}

inline double SuccessOf(const SolvedPlan& solved, const SolveOptions& options) {
    return SuccessOf(solved.plan, solved.life, options);
}

// The plan that a solution's Apply leaves: the value in its place and, when
// the answer holds a spending the plan did not have, that spending.
inline SolvedPlan Applied(const Plan& plan, LifePlan life, const Solution& s,
                          std::int64_t step = 0) {
    if (s.holdsNewSpending) life.spendToday = s.yearlyToday;
    return WithValue(plan, life, s.quantity, s.value + step);
}

// The step that takes a value one step further than the answer: a larger
// draw or spending, fewer years, a smaller saving.
inline std::int64_t StepFurther(SolveFor quantity) {
    return quantity == SolveFor::Draw || quantity == SolveFor::Spend ? 1 : -1;
}

}  // namespace nestora::testing
