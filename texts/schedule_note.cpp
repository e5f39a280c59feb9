// SPDX-License-Identifier: MIT
#include "texts/schedule_note.h"

#include <cmath>

#include "texts/schedule_table.h"

namespace nestora {

// ScheduleNotes and YearByYearNotes add this only when Shrinks holds.
const char* const ShrinkingNote =
    "With a return below inflation the money runs out sooner than the main window's count of "
    "years, which divides the savings by the draw and leaves out their shrinking.";

const char* const PercentNote =
    "Savings pay a share of what is left each year, so the money never runs out, and what they "
    "pay moves with the markets.";

// Without an age, only the plan's year is named. With an age, the age is ageNow + year and the
// calendar year is thisYear + year: ageNow 40, year 47 and thisYear 2026 give "at age 87, in
// 2073".
std::string WhenText(const Schedule& schedule, std::int32_t year, std::int32_t thisYear) {
    if (!schedule.ageNow) return "in year " + std::to_string(year);
    return "at age " + std::to_string(*schedule.ageNow + year) + ", in " +
           std::to_string(thisYear + year);
}

namespace {

// A whole amount as the window shows it; beyond 2^63 no whole number type
// holds it: the amount as the CSV writes it.
std::string AmountText(Extended value, const std::function<std::string(std::int64_t)>& count) {
    // MoneyCell rounds once, so the window and the CSV agree. Below 2^63 the whole number fits an
    // int64 and goes to `count` for grouping; beyond that, the cell's CSV text is used instead.
    const ScheduleCell cell = MoneyCell(value);
    return std::fabs(cell.number) < 0x1p63 ? count(static_cast<std::int64_t>(cell.number))
                                           : cell.text;
}

// "The money lasts until the plan ends at age 95, in 2071".
std::string UntilAgeText(const Schedule& schedule, std::int32_t thisYear) {
    // The caller must have at least one row, since back() is taken on the rows.
    return std::string("The money lasts until the plan ends ") +
           WhenText(schedule, schedule.rows.back().year, thisYear);
}

// How the retirement years end, or nothing for a plan that runs out before
// its first row.
std::string EndSentence(const Schedule& schedule, std::int32_t thisYear) {
    // Every named case except YearLimit returns inside the switch. YearLimit breaks out to the
    // sentence below.
    switch (schedule.end) {
        case ScheduleEnd::RunsOut:
            // A plan that runs out before its first row has no year to name, so it gets no
            // sentence and ScheduleNotes leaves the end out.
            if (schedule.rows.empty()) return {};
            return "The money runs out " + WhenText(schedule, schedule.rows.back().year, thisYear) +
                   ".";
        case ScheduleEnd::Indefinite:
            return "The savings last indefinitely: the real return covers the draw.";
        case ScheduleEnd::UntilAge:
            return UntilAgeText(schedule, thisYear) + ".";
        case ScheduleEnd::YearLimit:
            break;
    }
    // The rows stopped at MaxRetirementYears while money was still left.
    return "The table stops after " + std::to_string(MaxRetirementYears) +
           " retirement years; the money lasts longer.";
}

// Under the percent rule the money never runs out, so a return below inflation does not shorten
// the table.
bool Shrinks(const Plan& plan, const Schedule& schedule) {
    return plan.InvestmentReturn < plan.InflationRate && schedule.rule != SpendingRule::Percent;
}

}  // namespace

std::vector<std::string> ScheduleNotes(const Plan& plan, const Schedule& schedule,
                                       std::int32_t thisYear) {
    std::vector<std::string> notes;
    // The end sentence comes first, then PercentNote, then ShrinkingNote. The last two never both
    // appear, because Shrinks excludes the percent rule.
    if (std::string end = EndSentence(schedule, thisYear); !end.empty())
        notes.push_back(std::move(end));
    if (schedule.rule == SpendingRule::Percent) notes.emplace_back(PercentNote);
    if (Shrinks(plan, schedule)) notes.emplace_back(ShrinkingNote);
    return notes;
}

std::string LifePlanFiguresNote(const Plan& plan, const Schedule& schedule, std::int32_t thisYear,
                                const std::function<std::string(std::int64_t)>& count) {
    // Only a detailed schedule gets this note. The empty string is what makes YearByYearNotes fall
    // back to ScheduleNotes.
    if (!schedule.detailed) return {};
    // There is one row per saving year, so the balance at retirement is the last saving row's.
    // With 20 saving years that is rows[19]. With none, the current savings are used. With fewer
    // rows than saving years, the money ran out while saving, so 0 is used.
    const auto n = static_cast<std::size_t>(schedule.savingYears);
    // Nothing is left at retirement when the money ran out before it.
    const Extended left = n == 0                      ? plan.CurrentSavings
                          : n <= schedule.rows.size() ? schedule.rows[n - 1].balance
                                                      : Extended(0);
    const std::string amount = AmountText(left, count);
    std::string note =
        "The main window's four results are of the six values alone. With Your plan the savings "
        "at retirement are " +
        amount + " and ";
    // The percent rule is checked first because under it the money never runs out, whatever `end`
    // says.
    if (schedule.rule == SpendingRule::Percent)
        return note + "savings pay a share of what is left each year, so the money never runs out.";
    // The year the money runs out is the last row's year, as in EndSentence.
    if (schedule.end == ScheduleEnd::RunsOut && !schedule.rows.empty())
        return note + "the money runs out " +
               WhenText(schedule, schedule.rows.back().year, thisYear) + ".";
    if (schedule.end == ScheduleEnd::UntilAge)
        return note + "the money lasts until the plan ends " +
               WhenText(schedule, schedule.rows.back().year, thisYear) + ".";
    // Indefinite and YearLimit reach this sentence.
    return note + "the money lasts beyond the table's " + std::to_string(MaxRetirementYears) +
           " retirement years.";
}

std::string UnpaidNote(const Schedule& schedule, std::int32_t thisYear,
                       const std::function<std::string(std::int64_t)>& count) {
    // The note needs both an unpaid sum and a row to date it. The last row is the year the money
    // ran out.
    if (!schedule.unpaidToday || schedule.rows.empty()) return {};
    return "The savings could not pay " + AmountText(*schedule.unpaidToday, count) +
           " of what was due " + WhenText(schedule, schedule.rows.back().year, thisYear) +
           ", in today's money.";
}

std::vector<std::string> YearByYearNotes(const Plan& plan, const Schedule& schedule,
                                         std::int32_t thisYear,
                                         const std::function<std::string(std::int64_t)>& count) {
    std::string figures = LifePlanFiguresNote(plan, schedule, thisYear, count);
    // An empty figures note means Your plan leaves the money as the six values have it, so the
    // plain notes apply.
    if (figures.empty()) return ScheduleNotes(plan, schedule, thisYear);
    // The figures say how the money ends, the percent rule's way included.
    std::vector<std::string> notes{std::move(figures)};
    // The figures take the end sentence's place and already cover the percent rule, so PercentNote
    // is not added again. Only the unpaid sum and the shrinking note may follow.
    if (std::string unpaid = UnpaidNote(schedule, thisYear, count); !unpaid.empty())
        notes.push_back(std::move(unpaid));
    if (Shrinks(plan, schedule)) notes.emplace_back(ShrinkingNote);
    return notes;
}

}  // namespace nestora
