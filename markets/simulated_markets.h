// SPDX-License-Identifier: MIT
// The simulated markets of one plan (simulation.h): the plan in double, the
// lognormal law of the yearly growth factor 1 + R and the deflators at the
// plan's inflation. Market p draws its factors, one a year, from its own
// block of one PCG stream.
#pragma once

#include <cstdint>
#include <pcg_random.hpp>
#include <vector>

#include "markets/plan_in_double.h"
#include "markets/simulation_options.h"
#include "model/life_plan.h"
#include "model/year_rule.h"
#include "projection/plan.h"

namespace nestora {

struct SimulatedMarkets {
    PlanInDouble plan;
    double i = 0;
    double onePlusR = 1;
    bool varies = false;  // σ > 0
    double mu = 0;        // of ln(1 + R)
    double sigmaL = 0;    // of ln(1 + R)
    // Saving years 1 … n: the one-off sums in money of their year.
    std::vector<double> oneOffNominal;
    std::vector<double> toToday;  // 1 ÷ (1 + i)^k for k = 0 … n

    // The year's growth factor from a standard normal deviate.
    double factor(double deviate) const;
};

// Raises std::invalid_argument for options out of range, EInvalidOp for plan
// values beyond the double range.
SimulatedMarkets MakeSimulatedMarkets(const Plan& plan, const Projection& projection,
                                      const LifePlan& life, const SimulationOptions& options);

// The generator of path p of the stream of `seed`, at the start of its block.
pcg32 PathStream(std::uint64_t seed, std::int32_t path);

// One simulated market's years as a walk takes them (year_walk.h): saving
// years nominal at the market's factors, in today's money by the plan's
// deflators, retirement years at the factor less inflation. `factor(y)`
// gives year y's growth factor, once a year in the order of the years:
// drawn as the walk goes, or drawn before.
template <class Factors>
class SimulatedYears {
  public:
    SimulatedYears(const SimulatedMarkets& markets, Factors& factor)
        : m_(markets), factor_(factor) {}
    double saved(std::int32_t k, double balance) {
        return SavingYear(balance, factor_(k), m_.plan.savingIn(k),
                          m_.oneOffNominal[PlanInDouble::Index(k)]);
    }
    double today(std::int32_t k, double balance) const {
        return balance * m_.toToday[static_cast<std::size_t>(k)];
    }
    double retiring(double balance) const {
        return balance * m_.toToday[static_cast<std::size_t>(m_.plan.n)];
    }
    double growth(std::int32_t y) {
        last_ = factor_(y);
        return last_ - m_.i;
    }
    YearPrices<double> prices(std::int32_t) const { return {m_.i, last_ < 1}; }
    double income(std::int32_t y) const { return m_.plan.incomeIn(y); }
    double oneOff(std::int32_t y) const { return m_.plan.oneOffIn(y); }

  private:
    const SimulatedMarkets& m_;
    Factors& factor_;
    double last_ = 1;  // the factor growth() drew last
};

}  // namespace nestora
