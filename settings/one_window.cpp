// SPDX-License-Identifier: MIT
#include "settings/one_window.h"

namespace nestora {

std::string UnansweredWindowMessage(const std::string& settingsPath, long holder) {
    // A holder of 0 or below leaves the process part out, and 4242 puts " (process 4242)" right
    // after "another Nestora".
    const std::string process = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    return settingsPath + " is in use by another Nestora" + process +
           " that does not answer: close that Nestora, or end its process, and start again.";
}

}  // namespace nestora
