// SPDX-License-Identifier: MIT
// A plan document's six texts and the main window's entry fields, for both
// front ends: the document keeps "." as the decimal symbol, the fields show
// the user's; what the entry rules do with the texts once they are typed in
// is said in one warning.
#pragma once

#include <string>

#include "document/plan_document.h"

namespace nestora {

// "6.5" shown with ',' is "6,5"; stored back it is "6.5" again.
std::string ShownFieldText(std::string stored, char separator);
std::string StoredFieldText(std::string shown, char separator);

// The warning after a document at `name` is open whose texts the entry
// rules replaced, a sentence a line after the first; empty when they took
// every text as it was:
//   "The plan is open; the fields take values in their range:
//    plan.nestora: draw_percent 30 is above 25; 25 is used."
std::string OpenedPlanWarning(const PlanDocument& document, const std::string& name);

}  // namespace nestora
