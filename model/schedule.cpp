// SPDX-License-Identifier: MIT
#include "model/schedule.h"

#include "model/plan_years.h"
#include "model/year_walk.h"
#include "number/whole_power.h"
#include "projection/savings_rules.h"

namespace nestora {

namespace {

// The schedule's rows, one for each year the walk goes through.
class ScheduleRows : public WalkSink<Extended> {
  public:
    static constexpr bool KeepsSavingYears = true;

    ScheduleRows(Schedule& schedule, const std::vector<PlanYear>& years, const Plan& plan)
        : schedule_(schedule), years_(years), inflation_(fp::add(1, plan.InflationRate)) {}

    void saving(std::int32_t k, Extended balance, Extended today) {
        YearRow& row = add(k, Phase::Saving);
        row.saving = year(k).saving;
        row.oneOffToday = year(k).oneOffToday;
        row.balance = balance;
        row.balanceToday = today;
    }

    void ranOutSaving(std::int32_t, Extended unpaid) {
        schedule_.end = ScheduleEnd::RunsOut;
        schedule_.unpaidToday = unpaid;
    }

    void retired(std::int32_t y, const RetiredYearResult<Extended>& paid,
                 const RetiredBalance<Extended>& state) {
        const Extended income = year(y).incomeToday;
        YearRow& row = add(y, Phase::Retired);
        row.drawToday = paid.paid;
        row.incomeToday = income;
        row.spendToday = paid.spent;
        row.oneOffToday = year(y).oneOffToday;
        row.balanceToday = state.today;
        row.balance = fp::mul(state.today, PowerOf(inflation_, y));
        if (state.ranOut) schedule_.end = ScheduleEnd::RunsOut;
        // A cost the savings could not pay, and with it what else was due.
        if (paid.unpaid > 0 && year(y).oneOffToday < 0) schedule_.unpaidToday = paid.unpaid;
    }

  private:
    const PlanYear& year(std::int32_t y) const { return years_[static_cast<std::size_t>(y - 1)]; }
    YearRow& add(std::int32_t y, Phase phase) {
        YearRow& row = schedule_.rows.emplace_back();
        row.year = y;
        row.phase = phase;
        return row;
    }

    Schedule& schedule_;
    const std::vector<PlanYear>& years_;
    Extended inflation_;
};

}  // namespace

Schedule MakeSchedule(const Plan& plan, const Projection& projection, const LifePlan& life,
                      std::int32_t horizon) {
    Schedule schedule;
    const std::int32_t n = plan.YearsToRetirement > 0 ? plan.YearsToRetirement : 0;
    schedule.savingYears = n;
    schedule.ageNow = life.ageNow;
    schedule.detailed = ChangesMoney(life);
    schedule.rule = life.rule;
    const std::int32_t retired = RetirementYears(life, n, MaxRetirementYears);
    schedule.rows.reserve(static_cast<std::size_t>(n + retired));

    const std::vector<PlanYear> years = PlanYears(plan, life, n + retired, FixedInflation(plan));
    // The rules that count the years left count them to the plan's years of
    // retirement: the horizon's, or those up to the until age.
    const RetirementStart start =
        StartOfRetirement(plan, projection, life, years, RetirementYears(life, n, horizon));
    const Extended e = fp::sub(plan.InvestmentReturn, plan.InflationRate);
    // calculate's own test for YearsWhenNeverSpent: the year's earnings cover
    // the draw, so the balance never falls.
    const bool indefinite = !schedule.detailed &&
                            NeverSpent<CheckedArithmetic>(e, start.balanceToday, start.terms.draw);
    schedule.end = life.untilAge ? ScheduleEnd::UntilAge
                   : indefinite  ? ScheduleEnd::Indefinite
                                 : ScheduleEnd::YearLimit;

    const FixedReturnYears fixed(plan, projection, life, years);
    ScheduleRows rows(schedule, years, plan);
    schedule.fullYears = WalkPlanYears(start.terms, n, retired, plan.CurrentSavings, fixed, rows);
    return schedule;
}

}  // namespace nestora
