// SPDX-License-Identifier: MIT
#include "texts/method_table_texts.h"

#include <cmath>

#include "number/round_to_power.h"
#include "texts/simulation_note.h"

namespace nestora {

// Each row gives one line, in the rows' order. A line is marked when its rule equals `chosen`, so
// two rows with that rule would both be marked.
std::vector<MethodTableLine> MethodTableLines(
    const std::vector<MethodRow>& rows, SpendingRule chosen,
    const std::function<std::string(std::int64_t)>& count) {
    const auto whole = [&count](double value) {
        return count(static_cast<std::int64_t>(RoundToPower(value, 0)));
    };
    std::vector<MethodTableLine> lines;
    for (const MethodRow& row : rows) {
        MethodTableLine& line = lines.emplace_back();
        line.chosen = row.rule == chosen;
        line.method = std::string(line.chosen ? "▸ " : "").append(SpendingRuleName(row.rule));
        const Outcomes& o = row.outcomes;
        if (o.success) {
            // The success share is turned back into a count of markets so that FundedPercent
            // applies its rounding and its 1 … 99 bound. For example, 0.8412 of 10,000 markets
            // gives 8412, which gives "84 %".
            const auto paid = static_cast<std::int32_t>(
                std::llround(*o.success * static_cast<double>(o.markets)));
            line.success = std::to_string(FundedPercent(paid, o.markets)) + " %";
        } else {
            line.success = "no floor";
        }
        // The lowest spending uses its 10th percentile, which is a poor market. The other two sums
        // use their medians.
        line.lowest = whole(o.lowestSpend.p10);
        line.average = whole(o.averageSpend.p50);
        line.end = whole(o.endBalance.p50);
    }
    return lines;
}

}  // namespace nestora
