// SPDX-License-Identifier: MIT
// A request to end a long run before its end: the worker whose window is
// closing sets it, and the simulation and the solver look at it between
// markets and raise Stopped, so that closing never waits for a run whose
// answer would go nowhere.
#pragma once

#include <atomic>
#include <stdexcept>

namespace nestora {

using StopFlag = std::atomic<bool>;

class Stopped : public std::runtime_error {
  public:
    Stopped() : std::runtime_error("The run was stopped before its end.") {}
};

// Raises Stopped once `stop` (null: never) is set.
inline void StopIfAsked(const StopFlag* stop) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw Stopped();
}

}  // namespace nestora
