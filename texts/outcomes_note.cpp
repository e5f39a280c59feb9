// SPDX-License-Identifier: MIT
#include "texts/outcomes_note.h"

#include <cmath>

#include "number/round_to_power.h"
#include "texts/simulation_note.h"

namespace nestora {

std::string OutcomesSentence(const Outcomes& outcomes, bool hasFloor,
                             const std::function<std::string(std::int64_t)>& count) {
    const auto whole = [&count](double value) {
        // Rounded as the CSV rounds its sums, half to even.
        return count(static_cast<std::int64_t>(RoundToPower(value, 0)));
    };
    const auto spread = [&whole](const Percentiles& p) {
        return whole(p.p50) + " (" + whole(p.p10) + " to " + whole(p.p90) + ")";
    };
    // Appended piece by piece: text joined onto a literal's front is taken
    // by the Windows compiler (GCC 12) for an overlapping copy.
    std::string text("Spending in today's money: at its lowest ");
    text += spread(outcomes.lowestSpend) + ", on average " + spread(outcomes.averageSpend) +
            "; years cut by more than 10 %: " + spread(outcomes.yearsCut) +
            "; left at the horizon " + spread(outcomes.endBalance);
    if (outcomes.success) {
        const auto paid = static_cast<std::int32_t>(
            std::llround(*outcomes.success * static_cast<double>(outcomes.markets)));
        text += std::string(hasFloor ? "; the floor held" : "; paid in full") + " in " +
                std::to_string(FundedPercent(paid, outcomes.markets)) + " % of markets";
    }
    return text + ".";
}

}  // namespace nestora
