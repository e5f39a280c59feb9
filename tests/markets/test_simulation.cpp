// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "markets/simulation.h"
#include "number/errors.h"
#include "support/simulation_support.h"

namespace nestora {
namespace {

using testing::MakePlan;
using testing::Projected;

SimulationOptions Options(double volatility, std::int32_t horizon = DefaultHorizon,
                          std::int32_t paths = DefaultPaths) {
    SimulationOptions options;
    options.volatility = volatility;
    options.horizon = horizon;
    options.paths = paths;
    return options;
}

struct Moments {
    double mean = 0;
    double variance = 0;  // of the values
    double fourth = 0;    // central fourth moment
    double standardError() const { return std::sqrt(variance / count); }
    double count = 0;
};

Moments MomentsOf(const std::vector<double>& values) {
    Moments m;
    m.count = static_cast<double>(values.size());
    for (const double v : values) m.mean += v / m.count;
    for (const double v : values) {
        const double d = v - m.mean;
        m.variance += d * d / (m.count - 1);
        m.fourth += d * d * d * d / m.count;
    }
    return m;
}

std::vector<double> Column(const SimulatedPaths& paths, std::int32_t year) {
    std::vector<double> values;
    for (std::int32_t p = 0; p < paths.paths; ++p) values.push_back(paths.at(year, p));
    return values;
}

// With nothing added and the savings C, year 1 holds C·(1 + R1) ÷ (1 + i) and
// year 2 that times (1 + R2): the returns themselves can be read back.
TEST(SimulationTest, YearlyReturnsHaveThePlansMeanAndVolatilityAndAreIndependent) {
    for (const double sigma : {0.05, 0.12, 0.5}) {
        const Projected p(MakePlan(100000, 0, 0.075L, 0.03L, 0.065L, 2));
        const SimulatedPaths paths = SimulatePaths(p.plan(), p.projection(), Options(sigma, 1));
        std::vector<double> first;
        std::vector<double> second;
        for (std::int32_t k = 0; k < paths.paths; ++k) {
            first.push_back(paths.at(1, k) * 1.03 / 100000);
            second.push_back(paths.at(2, k) / paths.at(1, k));
        }
        const Moments m = MomentsOf(first);
        EXPECT_NEAR(m.mean, 1.075, 4 * m.standardError()) << "σ " << sigma;
        // The standard error of a variance is √((μ4 − σ⁴) / N).
        const double varianceError = std::sqrt((m.fourth - m.variance * m.variance) / m.count);
        EXPECT_NEAR(m.variance, sigma * sigma, 4 * varianceError) << "σ " << sigma;

        const Moments m2 = MomentsOf(second);
        double covariance = 0;
        for (std::size_t k = 0; k < first.size(); ++k)
            covariance += (first[k] - m.mean) * (second[k] - m2.mean) / m.count;
        const double correlation = covariance / std::sqrt(m.variance * m2.variance);
        EXPECT_NEAR(correlation, 0, 4 / std::sqrt(m.count)) << "σ " << sigma;
    }
}

// Independent returns with mean r compound to S on average, whatever σ; the
// volatility drag puts the median below it.
TEST(SimulationTest, SavingsAtRetirementAverageSAndTheMedianLiesBelow) {
    const Plan plans[] = {
        DefaultPlan(),
        MakePlan(0, 5000, 0.04L, 0.02L, 0.05L, 40),
        MakePlan(250000, 0, 0.1L, 0, 0.05L, 10),
    };
    for (const Plan& plan : plans) {
        const Projected p(plan);
        const Extended A = p.projection().AdjustedSavings;
        for (const double sigma : {0.05, 0.12, 0.3, 0.5}) {
            const SimulationOptions options = Options(sigma, 1);
            const SimulatedPaths paths = SimulatePaths(p.plan(), p.projection(), options);
            const Moments m = MomentsOf(Column(paths, plan.YearsToRetirement));
            // Today's money is the nominal balance over the same (1 + i)^n.
            EXPECT_NEAR(m.mean, fp::toDouble(A), 4 * m.standardError())
                << plan.YearsToRetirement << " years, σ " << sigma;
            const Simulation s = Simulate(p.plan(), p.projection(), options);
            EXPECT_LT(s.years[static_cast<std::size_t>(plan.YearsToRetirement) - 1].p50Today,
                      fp::toDouble(A))
                << plan.YearsToRetirement << " years, σ " << sigma;
        }
    }
}

// The default plan pays its draw for 26 full years at the fixed return. Over
// exactly those years every σ > 0 leaves some markets short, and more of
// them the more returns vary.
TEST(SimulationTest, FundedShareFallsAsReturnsVaryMore) {
    const Projected p(DefaultPlan());
    ASSERT_EQ(p.projection().YearsProvided, 26);
    double previous = 2;
    for (const double sigma : {0.0, 0.02, 0.05, 0.1, 0.2, 0.3, 0.5}) {
        const Simulation s = Simulate(p.plan(), p.projection(), Options(sigma, 26));
        if (sigma == 0) {
            EXPECT_EQ(s.funded(), 1);
        }
        EXPECT_LT(s.funded(), previous) << "σ " << sigma;
        previous = s.funded();
    }
    EXPECT_LT(previous, 0.5);
}

void ExpectSame(const Simulation& a, const Simulation& b, const char* what) {
    ASSERT_EQ(a.years.size(), b.years.size()) << what;
    EXPECT_EQ(a.fundedPaths, b.fundedPaths) << what;
    for (std::size_t y = 0; y < a.years.size(); ++y) {
        EXPECT_EQ(a.years[y].p10Today, b.years[y].p10Today) << what << ", year " << y + 1;
        EXPECT_EQ(a.years[y].p50Today, b.years[y].p50Today) << what << ", year " << y + 1;
        EXPECT_EQ(a.years[y].p90Today, b.years[y].p90Today) << what << ", year " << y + 1;
        EXPECT_EQ(a.years[y].fundedPaths, b.years[y].fundedPaths) << what << ", year " << y + 1;
    }
}

TEST(SimulationTest, SameSeedGivesTheSameAnswerOnAnyNumberOfThreads) {
    const Projected p(DefaultPlan());
    SimulationOptions options = Options(0.12);
    options.threads = 1;
    const Simulation one = Simulate(p.plan(), p.projection(), options);
    ExpectSame(one, Simulate(p.plan(), p.projection(), options), "again on one thread");
    for (const std::int32_t threads : {2, 3, 7}) {
        options.threads = threads;
        ExpectSame(one, Simulate(p.plan(), p.projection(), options), "on more threads");
    }
    options.seed = DefaultSeed + 1;
    EXPECT_NE(Simulate(p.plan(), p.projection(), options).years[19].p50Today,
              one.years[19].p50Today);
}

// The default plan at ±12 % over 30 years with the default seed and paths.
// These figures follow from the generator, the transform and the model; a
// change to any of them shows here.
TEST(SimulationTest, PinnedAnswerForTheDefaultPlan) {
    const Projected p(DefaultPlan());
    const Simulation s = Simulate(p.plan(), p.projection(), Options(0.12));
    ASSERT_EQ(s.years.size(), 50u);
    EXPECT_EQ(s.fundedPaths, 3073);
    struct Row {
        std::int32_t year;
        double p10, p50, p90;
        std::int32_t fundedPaths;
    };
    // clang-format off
    const Row rows[] = {
        {1,   70074,  78904,  89354, 10000},  // the first saving year
        {20, 254538, 404894, 659727, 10000},  // retirement; A is 440,597
        {21, 229287, 392314, 669393, 10000},  // the first draw
        {26, 104696, 317225, 715164,  9940},
        {30,      0, 243915, 745213,  8966},  // a tenth of the markets have run out
        {50,      0,      0, 871492,  3073},  // the horizon's last year
    };
    // clang-format on
    for (const Row& row : rows) {
        const SimulatedYear& y = s.years[static_cast<std::size_t>(row.year) - 1];
        EXPECT_EQ(y.year, row.year);
        EXPECT_EQ(std::round(y.p10Today), row.p10) << "year " << row.year;
        EXPECT_EQ(std::round(y.p50Today), row.p50) << "year " << row.year;
        EXPECT_EQ(std::round(y.p90Today), row.p90) << "year " << row.year;
        EXPECT_EQ(y.fundedPaths, row.fundedPaths) << "year " << row.year;
    }
}

TEST(SimulationTest, RowsRunToTheHorizonsLastYear) {
    for (const std::int32_t n : {0, 1, 20, 80}) {
        for (const std::int32_t horizon : {MinHorizon, DefaultHorizon, MaxHorizon}) {
            Plan plan = DefaultPlan();
            plan.YearsToRetirement = n;
            const Projected p(plan);
            const Simulation s = Simulate(p.plan(), p.projection(), Options(0.12, horizon, 200));
            ASSERT_EQ(s.years.size(), static_cast<std::size_t>(n + horizon));
            for (std::size_t y = 0; y < s.years.size(); ++y) {
                const SimulatedYear& year = s.years[y];
                EXPECT_EQ(year.year, static_cast<std::int32_t>(y) + 1);
                EXPECT_LE(year.p10Today, year.p50Today);
                EXPECT_LE(year.p50Today, year.p90Today);
                if (year.year <= n) {
                    EXPECT_EQ(year.funded, 1);
                }
                if (y > 0) {
                    EXPECT_LE(year.fundedPaths, s.years[y - 1].fundedPaths);
                }
            }
            EXPECT_EQ(s.fundedPaths, s.years.back().fundedPaths);
            EXPECT_EQ(s.funded(), s.years.back().funded);
        }
    }
}

TEST(SimulationTest, OptionsOutOfRangeAreRefused) {
    const Projected p(DefaultPlan());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SimulationOptions bad[] = {
        Options(-0.01),
        Options(0.51),
        Options(nan),
        Options(0.1, 0),
        Options(0.1, 81),
        Options(0.1, 30, 0),
        Options(0.1, 30, MaxPaths + 1),
    };
    for (const SimulationOptions& options : bad)
        EXPECT_THROW(Simulate(p.plan(), p.projection(), options), std::invalid_argument);
    EXPECT_NO_THROW(Simulate(p.plan(), p.projection(), Options(MaxVolatility, MaxHorizon, 1)));
}

// Sums beyond the double range: the plan itself, or paths that grow out of
// it. The main window's results fault long before (their texts are rounded
// through a 64-bit integer), so these plans are made by hand.
TEST(SimulationTest, BeyondTheDoubleRangeIsAnOverflowNotAWrongAnswer) {
    const Projection projection{0, 0, 1e303L, 1000};
    const Plan huge = MakePlan(1e400L, 0, 0.075L, 0.03L, 0.065L, 20);
    EXPECT_THROW(Simulate(huge, projection, Options(0.12)), EOverflow);
    const Plan growing = MakePlan(1e305L, 0, 1, 0, 0.01L, 0);
    EXPECT_THROW(Simulate(growing, projection, Options(0.5, 30, 100)), EOverflow);
}

}  // namespace
}  // namespace nestora
