// SPDX-License-Identifier: MIT
// Plans of the six values alone whose schedules end each way the table can
// end, with calculate's fault where it has one: the rows of the schedule's
// own tests and of its sentences' tests.
#pragma once

#include <ostream>
#include <string>

#include "number/errors.h"
#include "projection/plan.h"
#include "support/planner_fixture.h"

namespace nestora::testing {

// How the count of full retirement years compares with YearsProvided.
enum class Count { Equal, Fewer, Indefinite, BeyondTable };

struct PlanCase {
    const char* name;
    Plan plan;
    Count count;
    const char* fault;  // calculate's fault, "" when it completes
};

inline Plan SixValues(Extended C, Extended P, Extended r, Extended i, Extended d, std::int32_t n) {
    return Plan{C, P, r, i, d, n};
}

// clang-format off
const PlanCase kSchedulePlans[] = {
    {"Defaults",                SixValues(65000, 12000, 0.075L, 0.03L, 0.065L, 20), Count::Equal, ""},
    {"HighDrawShortYears",      SixValues(65000, 12000, 0.075L, 0.03L, 0.25L,  5),  Count::Equal, ""},
    {"SmallRealReturn",         SixValues(10000, 500,   0.031L, 0.03L, 0.02L,  40), Count::Equal, ""},
    {"ZeroYears",               SixValues(65000, 12000, 0.075L, 0.03L, 0.065L, 0),  Count::Equal, ""},
    {"LongestSaving",           SixValues(65000, 12000, 0.075L, 0.03L, 0.065L, 80), Count::Equal, ""},
    // e = r − i exactly 0: the balance only shrinks by the draws, as A ÷ D says.
    {"ReturnEqualToInflation",  SixValues(65000, 12000, 0.03L,  0.03L, 0.065L, 20), Count::Equal, ""},
    // e < 0: A ÷ D leaves out the shrinking, so the money runs out sooner.
    {"ZeroReturn",              SixValues(65000, 12000, 0,      0.03L, 0.065L, 20), Count::Fewer, ""},
    {"ReturnBelowInflation",    SixValues(65000, 12000, 0.02L,  0.05L, 0.04L,  30), Count::Fewer, ""},
    {"DrawCoveredByRealReturn", SixValues(65000, 12000, 0.1L,   0.03L, 0.065L, 20), Count::Indefinite, ""},
    {"DrawEqualToRealReturn",   SixValues(65000, 12000, 0.095L, 0.03L, 0.065L, 20), Count::Indefinite, ""},
    // N = ln(91) ÷ ln(1.045) ≈ 102 full years: more than the table shows.
    {"CountBeyondTheTable",     SixValues(65000, 12000, 0.075L, 0.03L, 0.0455L, 20), Count::BeyondTable, ""},
    {"NoSavings",               SixValues(0,     0,     0.075L, 0.03L, 0.065L, 20), Count::Indefinite, ""},
    {"NoSavingsNoRealReturn",   SixValues(0,     0,     0.03L,  0.03L, 0.065L, 20), Count::Equal,
     "Invalid floating point operation"},
    {"SavingsBeyondRounding",   SixValues(1e19L, 12000, 0.075L, 0.03L, 0.065L, 20), Count::Equal,
     "Invalid floating point operation"},
};
// clang-format on

struct Planned : PlannerFixture {
    explicit Planned(const Plan& p) { planner.plan = p; }
    // calculate's fault message, or "".
    std::string calculate() {
        try {
            planner.calculate();
        } catch (const EMathError& e) {
            return e.what();
        }
        return "";
    }
};

// A failing row prints its name (gtest prints a row through PrintTo).
inline void PrintTo(const PlanCase& row, std::ostream* os) { *os << row.name; }

}  // namespace nestora::testing
