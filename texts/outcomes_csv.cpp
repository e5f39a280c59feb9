// SPDX-License-Identifier: MIT
#include "texts/outcomes_csv.h"

#include "number/real_to_text.h"
#include "number/round_to_power.h"
#include "texts/schedule_table.h"

namespace nestora {

namespace {

// Money measures go through MoneyCell, so these sums match the schedule's money cells. Other
// measures are rounded to a tenth, so 11.43 years gives "11.4".
std::string Line(const char* measure, const Percentiles& p, bool money) {
    const auto text = [money](double value) {
        return money ? MoneyCell(value).text : RealToText(RoundToPower(value, -1), '.');
    };
    return std::string(measure) + "," + text(p.p10) + "," + text(p.p50) + "," + text(p.p90) + "\n";
}

}  // namespace

// The header comes first, then the four measures in a fixed order. Each line ends with LF.
std::string OutcomesCsv(const Outcomes& outcomes) {
    return "measure,p10,p50,p90\n" + Line("lowest_spend_today", outcomes.lowestSpend, true) +
           Line("average_spend_today", outcomes.averageSpend, true) +
           Line("years_cut", outcomes.yearsCut, false) +
           Line("end_balance_today", outcomes.endBalance, true);
}

}  // namespace nestora
