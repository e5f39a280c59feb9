// SPDX-License-Identifier: MIT
#include "texts/history_note.h"

#include "texts/simulation_note.h"

namespace nestora {

namespace {

// "1 year" only for exactly one; every other count, 0 included, takes the plural ("0 years", "30
// years").
std::string Years(std::int32_t years) {
    return std::to_string(years) + (years == 1 ? " year" : " years");
}

}  // namespace

std::string HistorySentence(const History& history,
                            const std::function<std::string(std::int64_t)>& count) {
    const Simulation& s = history.summary;
    const std::int32_t worst = history.worstStretch;
    const std::int32_t lasted = history.fullYears(worst);
    // Picks the ending by how long the worst stretch paid: equal to the horizon gives "the full 30
    // years.", 0 gives "did not last a year.", anything between, say 21 of 30, gives "the money
    // lasted 21 years.".
    const std::string worstText = lasted == s.horizon
                                      ? "the money lasted the full " + Years(lasted) + "."
                                  : lasted == 0 ? "the money did not last a year."
                                                : "the money lasted " + Years(lasted) + ".";
    // Both counts go through the caller's `count`, while the percent goes through FundedPercent of
    // the same two counts and the year through startYear of the worst stretch.
    return "In " + count(s.fundedPaths) + " of " + count(s.paths) + " stretches of history since " +
           std::to_string(history.firstYear) + " (" +
           std::to_string(FundedPercent(s.fundedPaths, s.paths)) +
           " %) the savings paid the full draw for " + Years(s.horizon) + ". The worst start was " +
           std::to_string(history.startYear(worst)) + ": " + worstText;
}

}  // namespace nestora
