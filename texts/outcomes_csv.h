// SPDX-License-Identifier: MIT
// A run's outcomes (outcomes.h) as CSV: a header line, then one line per
// measure of its 10th, 50th and 90th percentiles across the markets, sums
// in whole units of today's money, the years cut to a tenth:
//   measure,p10,p50,p90
//   lowest_spend_today,31200,36500,40100
//   average_spend_today,35800,41900,52300
//   years_cut,0,2,11.4
//   end_balance_today,0,412000,1980500
#pragma once

#include <string>

#include "markets/outcomes.h"

namespace nestora {

std::string OutcomesCsv(const Outcomes& outcomes);

}  // namespace nestora
