// SPDX-License-Identifier: MIT
// Version 1 plan documents wrote an income that is not indexed as its worth
// in today's money in its first year ("from"); from version 2 on its
// amount is the sum its contract states, the same in money of every year it
// is paid. Reading a version 1 document converts each such amount at the
// plan's inflation, amount × (1 + i)^from, so that it means what it meant.
// The one place that knows this difference between the versions.
#pragma once

#include <cstdint>

#include "document/plan_document.h"

namespace nestora {

// The document's format before fixed incomes were the contract's sums.
inline constexpr std::int32_t PlanDocumentVersionTodaysIncomes = 1;

// Converts `document`'s incomes that are not indexed, read from a document
// of `version`, to what this version means by them. The inflation is the
// document's inflation text as the entry field reads it; a text the field
// would refuse leaves the amounts as written.
void ConvertOlderIncomes(PlanDocument& document, std::int64_t version);

}  // namespace nestora
