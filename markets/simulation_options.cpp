// SPDX-License-Identifier: MIT
#include "markets/simulation_options.h"

#include <stdexcept>

namespace nestora {

void CheckSimulationOptions(const SimulationOptions& options) {
    // Written as the negation of the in-range test, so a NaN volatility fails it and is rejected.
    if (!(options.volatility >= 0 && options.volatility <= MaxVolatility))
        throw std::invalid_argument("volatility out of range");
    // Both bounds are inclusive, here and for the number of paths.
    if (options.horizon < MinHorizon || options.horizon > MaxHorizon)
        throw std::invalid_argument("horizon out of range");
    if (options.paths < MinPaths || options.paths > MaxPaths)
        throw std::invalid_argument("number of paths out of range");
}

}  // namespace nestora
