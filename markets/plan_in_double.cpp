// SPDX-License-Identifier: MIT
#include "markets/plan_in_double.h"

namespace nestora {

PlanInDouble MakePlanInDouble(const Plan& plan, const Projection& projection, const LifePlan& life,
                              std::int32_t horizon) {
    PlanInDouble m;
    m.n = plan.YearsToRetirement;
    // Either the options' horizon or the years left up to the plan's until age, depending on the
    // life plan; every vector below is sized from this.
    m.horizon = RetirementYears(life, m.n, horizon);
    m.C = fp::toDouble(plan.CurrentSavings);
    // Years 1 … n + horizon at the plan's fixed inflation; the loop below turns each year into
    // doubles, so Index(year) reaches all three vectors for any year in that range.
    m.years = PlanYears(plan, life, m.n + m.horizon, FixedInflation(plan));
    m.terms = InDouble(StartOfRetirement(plan, projection, life, m.years, m.horizon).terms);
    for (const PlanYear& year : m.years) {
        m.saving.push_back(fp::toDouble(year.saving));
        m.oneOffToday.push_back(fp::toDouble(year.oneOffToday));
        m.income.push_back(fp::toDouble(year.incomeToday));
    }
    if (IncomeFollowsPrices(life)) m.pricedIncomes = life.incomes;
    return m;
}

}  // namespace nestora
