// SPDX-License-Identifier: MIT
#include "markets/simulated_markets.h"

#include <cmath>
#include <stdexcept>

#include "number/arith.h"
#include "number/errors.h"
#include "number/whole_power.h"

namespace nestora {

namespace {

// Generator outputs reserved for one path: a path of n + horizon ≤ 160 years
// uses about 2.5 outputs a year (two per uniform, 4/π uniforms per deviate),
// so blocks of 2^20 never overlap in practice, and 100,000 blocks use under
// 2^37 of the stream's 2^64 outputs.
constexpr std::uint64_t PathBlock = std::uint64_t{1} << 20;

}  // namespace

double SimulatedMarkets::factor(double deviate) const { return std::exp(mu + sigmaL * deviate); }

SimulatedMarkets MakeSimulatedMarkets(const Plan& plan, const Projection& projection,
                                      const LifePlan& life, const SimulationOptions& options) {
    CheckSimulationOptions(options);
    if (plan.YearsToRetirement < 0) throw std::invalid_argument("negative years to retirement");

    SimulatedMarkets m;
    m.plan = MakePlanInDouble(plan, projection, life, options.horizon);
    const std::int32_t n = m.plan.n;
    const PriceLevel price = FixedInflation(plan);
    for (std::int32_t k = 1; k <= n; ++k)
        m.oneOffNominal.push_back(
            fp::toDouble(fp::mul(m.plan.years[PlanInDouble::Index(k)].oneOffToday, price(k))));
    m.i = fp::toDouble(plan.InflationRate);
    const double r = fp::toDouble(plan.InvestmentReturn);
    m.onePlusR = 1 + r;
    if (!std::isfinite(m.plan.C + m.i + m.plan.terms.draw + r) || !(m.onePlusR > 0))
        throw EInvalidOp();

    const double sigma = options.volatility;
    m.varies = sigma > 0;
    if (m.varies) {
        const double ratio = sigma / m.onePlusR;
        const double variance = std::log1p(ratio * ratio);
        m.sigmaL = std::sqrt(variance);
        m.mu = std::log(m.onePlusR) - variance / 2;
    }

    // The deflators in extended, as the schedule takes them, then made double.
    const Extended onePlusI = fp::add(1, plan.InflationRate);
    m.toToday.resize(static_cast<std::size_t>(n) + 1);
    for (std::int32_t k = 0; k <= n; ++k)
        m.toToday[static_cast<std::size_t>(k)] = fp::toDouble(fp::div(1, PowerOf(onePlusI, k)));
    return m;
}

pcg32 PathStream(std::uint64_t seed, std::int32_t path) {
    pcg32 stream(seed);
    stream.advance(static_cast<std::uint64_t>(path) * PathBlock);
    return stream;
}

}  // namespace nestora
