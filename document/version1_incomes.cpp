// SPDX-License-Identifier: MIT
#include "document/version1_incomes.h"

#include "number/text_to_real.h"
#include "number/whole_power.h"

namespace nestora {

// Documents of version 2 or later already hold contract sums and are left as read.
void ConvertOlderIncomes(PlanDocument& document, std::int64_t version) {
    if (version > PlanDocumentVersionTodaysIncomes) return;
    // "inflation_percent", the fourth of the six texts.
    const RealParse percent = TextToReal(document.fields[3]);
    // A text that does not parse, or parses to infinity or NaN, leaves every amount as written.
    if (!percent.ok() || !fp::isFinite(percent.value)) return;
    const Extended onePlusI = fp::add(1, fp::div(percent.value, 100));
    // Indexed streams keep their amount. Each other stream is multiplied by (1 + i)^firstYear: at
    // 2 % and firstYear 3, 1000 becomes about 1061.21.
    for (IncomeStream& stream : document.life.incomes)
        if (!stream.indexed)
            stream.amountToday = fp::mul(stream.amountToday, PowerOf(onePlusI, stream.firstYear));
}

}  // namespace nestora
