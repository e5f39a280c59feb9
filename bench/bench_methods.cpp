// SPDX-License-Identifier: MIT
// Every spending method of the default plan side by side (method_table.h):
// 10,000 simulated markets at ±12 % over 20 saving and 30 retirement years
// for each of the eight rules, and every stretch of history since 1871 for
// each, beside one simulation (and one history run) of the fixed rule in the
// same run. Wall time is what the window waits for off its thread; the
// summary gives the ratios and the goals (100 ms and 5 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/ratio_reporter.h"
#include "markets/method_table.h"
#include "number/arith.h"
#include "projection/planner.h"
#include "support/plain_field.h"
#include "support/quiet_desktop.h"

namespace {

using namespace nestora;

struct Planned {
    Planned() {
        for (const Result result : AllResults)
            planner.bindResult(result, results[static_cast<std::size_t>(result)]);
        planner.plan = DefaultPlan();
        planner.calculate();
    }
    testing::QuietDesktop desktop;
    Planner planner{desktop};
    testing::PlainField results[4];
};

const Planned& planned() {
    static const Planned p;
    return p;
}

SimulationOptions Markets() {
    SimulationOptions options;
    options.volatility = 0.12;
    options.horizon = 30;
    options.threads = 2;
    return options;
}

void FixedRuleSimulation(benchmark::State& state) {
    const Planned& p = planned();
    for (auto _ : state) {
        Simulation s = Simulate(p.planner.plan, p.planner.projection, Markets());
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(FixedRuleSimulation)->Unit(benchmark::kMillisecond)->UseRealTime();

void EveryMethodSimulated(benchmark::State& state) {
    const Planned& p = planned();
    for (auto _ : state) {
        auto rows = CompareMethods(p.planner.plan, p.planner.projection, Markets(), {});
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(EveryMethodSimulated)->Unit(benchmark::kMillisecond)->UseRealTime();

void FixedRuleHistory(benchmark::State& state) {
    const Planned& p = planned();
    for (auto _ : state) {
        History h = RunHistory(p.planner.plan, p.planner.projection, {});
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(FixedRuleHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

void EveryMethodInHistory(benchmark::State& state) {
    const Planned& p = planned();
    for (auto _ : state) {
        auto rows = CompareMethodsInHistory(p.planner.plan, p.planner.projection, {}, {});
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(EveryMethodInHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    InitArithmetic();
    nestora::bench::RatioReporter reporter;
    if (!reporter.run(argc, argv)) return 1;
    const struct {
        const char* every;
        const char* one;
        double goal;
    } pairs[] = {{"EveryMethodSimulated/real_time", "FixedRuleSimulation/real_time", 0.100},
                 {"EveryMethodInHistory/real_time", "FixedRuleHistory/real_time", 0.005}};
    for (const auto& pair : pairs) {
        const auto every = reporter.times(pair.every);
        const auto one = reporter.times(pair.one);
        if (!every || !one || one->wall <= 0) continue;
        std::printf(
            "%s: %.2f ms wall (%s the goal of %.0f ms), %.1fx one run of the fixed rule "
            "(%.2f ms)\n",
            pair.every, every->wall * 1e3, every->wall <= pair.goal ? "within" : "beyond",
            pair.goal * 1e3, every->wall / one->wall, one->wall * 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
