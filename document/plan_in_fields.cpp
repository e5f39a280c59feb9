// SPDX-License-Identifier: MIT
#include "document/plan_in_fields.h"

#include <algorithm>
#include <vector>

namespace nestora {

std::string ShownFieldText(std::string stored, char separator) {
    // Every '.' becomes the separator, and StoredFieldText turns it back; with '.' as the
    // separator both leave the text unchanged.
    std::replace(stored.begin(), stored.end(), '.', separator);
    return stored;
}

std::string StoredFieldText(std::string shown, char separator) {
    std::replace(shown.begin(), shown.end(), separator, '.');
    return shown;
}

std::string OpenedPlanWarning(const PlanDocument& document, const std::string& name) {
    const std::vector<std::string> replaced = PlanDocumentReplacements(document, name);
    // When no text was replaced the result is empty and there is no warning to show.
    if (replaced.empty()) return {};
    std::string message = "The plan is open; the fields take values in their range:";
    for (const std::string& sentence : replaced) message += "\n" + sentence;
    return message;
}

}  // namespace nestora
