// SPDX-License-Identifier: MIT
// The plain sentences under the schedule's table: how the retirement years
// end and, when the return is below inflation, why the table runs out before
// the main window's count of years.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/schedule.h"
#include "projection/plan.h"

namespace nestora {

// One sentence for the end of the table, then the one for a return below
// inflation when it applies:
//   "The money runs out in year 47."
//   "The money runs out at age 87, in 2073."   (with an age; thisYear 2026)
//   "The savings last indefinitely: the real return covers the draw."
//   "The table stops after 100 retirement years; the money lasts longer."
//   "The money lasts until the plan ends at age 95, in 2071."  (until an age)
// and, for the percent rule, PercentNote.
std::vector<std::string> ScheduleNotes(const Plan& plan, const Schedule& schedule,
                                       std::int32_t thisYear);

// "year 47", or "age 87, in 2073" with an age.
std::string WhenText(const Schedule& schedule, std::int32_t year, std::int32_t thisYear);

// With a Your plan that changes the money, the line that says why Year by
// Year and the main window differ, with the plan's own figures:
//   "The main window's four results are of the six values alone. With Your
//    plan the savings at retirement are 1,249,099 and the money runs out at
//    age 87, in 2073."
// ("… and the money lasts beyond the table's 100 retirement years." /
// "… and the money lasts until the plan ends at age 95, in 2071." /
// "… and savings pay a share of what is left each year, so the money never
// runs out."). Empty when Your plan leaves the money as the six values have
// it. `count` writes a whole amount as the window shows it ("1,249,099").
std::string LifePlanFiguresNote(const Plan& plan, const Schedule& schedule, std::int32_t thisYear,
                                const std::function<std::string(std::int64_t)>& count);

// When the money ran out in a year with a cost beyond the savings, the
// sum that could not be paid:
//   "The savings could not pay 3,971 of what was due in year 1, in today's
//    money."
// Empty otherwise.
std::string UnpaidNote(const Schedule& schedule, std::int32_t thisYear,
                       const std::function<std::string(std::int64_t)>& count);

// ScheduleNotes with, when Your plan changes the money, LifePlanFiguresNote
// in place of the sentence for the end, then UnpaidNote: the notes Year by
// Year shows.
std::vector<std::string> YearByYearNotes(const Plan& plan, const Schedule& schedule,
                                         std::int32_t thisYear,
                                         const std::function<std::string(std::int64_t)>& count);

// The sentence for a return below inflation.
extern const char* const ShrinkingNote;
// The sentence for the percent rule.
extern const char* const PercentNote;

}  // namespace nestora
