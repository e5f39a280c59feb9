// SPDX-License-Identifier: MIT
// One window per settings file, on either system: what a later start on the
// same file says when the window that runs on it does not answer.
#pragma once

#include <string>

namespace nestora {

// How long a later start waits for the window's answer (a window still
// starting is given that time to begin listening).
inline constexpr int HandOverWaitMs = 2000;

// "/home/me/.config/nestora/nestora.fig is in use by another Nestora
// (process 4242) that does not answer: close that Nestora, or end its
// process, and start again." The process is left out when `holder` is 0
// (not known).
std::string UnansweredWindowMessage(const std::string& settingsPath, long holder);

}  // namespace nestora
