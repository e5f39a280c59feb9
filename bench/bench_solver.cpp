// SPDX-License-Identifier: MIT
// Each of the four answers beside one simulation of the same plan in the
// same run, for two plans: the default plan over 10,000 simulated markets
// at ±12 % and 30 years of retirement (a typical question), and the largest
// plan the inputs allow, 100,000 markets over 80 saving and 80 retirement
// years at 99 %, under the fixed rule and under guardrails. A solve must
// take at most three times one simulation of its plan; the summary after
// the table gives each answer's wall time and its ratio to the simulation,
// and, for the typical plan, whether it came within the 150 ms a window can
// wait.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "markets/simulation.h"
#include "markets/solver.h"
#include "number/arith.h"
#include "projection/project.h"

namespace {

using namespace nestora;

constexpr double AnswerBudget = 0.150;  // seconds, the typical plan's
constexpr double MostRatio = 3;         // a solve against one simulation

struct Question {
    Plan plan;
    LifePlan life;
    SolveOptions options;
};

Question Typical() {
    Question q{DefaultPlan(), {}, {}};
    q.options.simulation.volatility = 0.12;
    q.options.simulation.horizon = 30;
    q.options.simulation.paths = 10000;
    return q;
}

// 100,000 markets, 80 saving years and 80 of retirement, 99 %.
Question Largest(SpendingRule rule) {
    Question q{DefaultPlan(), {}, {}};
    q.plan.YearsToRetirement = 80;
    q.life.rule = rule;
    q.options.successPercent = MaxSuccessPercent;
    q.options.simulation.volatility = 0.12;
    q.options.simulation.horizon = static_cast<std::int32_t>(MaxSolvedYears);
    q.options.simulation.paths = MaxPaths;
    return q;
}

void Answer(benchmark::State& state, const Question& q, SolveFor quantity) {
    for (auto _ : state) {
        Solution s = Solve(q.plan, q.life, quantity, q.options);
        benchmark::DoNotOptimize(s);
    }
}

void OneSimulation(benchmark::State& state, const Question& q) {
    const Projection projection = ProjectionOf(q.plan);
    for (auto _ : state) {
        Simulation s = Simulate(q.plan, projection, q.options.simulation, q.life);
        benchmark::DoNotOptimize(s);
    }
}

const char* const Quantities[] = {"draw", "spend", "retire", "saving"};

struct Named {
    const char* name;
    Question question;
};

// Made after InitArithmetic.
const std::vector<Named>& Plans() {
    static const std::vector<Named> plans = {
        {"typical", Typical()},
        {"largest_fixed", Largest(SpendingRule::Fixed)},
        {"largest_guardrails", Largest(SpendingRule::Guardrails)}};
    return plans;
}

void Register() {
    for (const Named& plan : Plans()) {
        const Question* q = &plan.question;
        for (const char* quantity : Quantities)
            benchmark::RegisterBenchmark(
                (std::string("Answer/") + plan.name + "/" + quantity).c_str(),
                [q, quantity](benchmark::State& state) {
                    Answer(state, *q, *SolveForNamed(quantity));
                })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark((std::string("OneSimulation/") + plan.name).c_str(),
                                     [q](benchmark::State& state) { OneSimulation(state, *q); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MeasureProcessCPUTime();
    }
}

}  // namespace

int main(int argc, char** argv) {
    InitArithmetic();
    Register();
    nestora::bench::RatioReporter reporter;
    if (!reporter.run(argc, argv)) return 1;
    const std::string suffix = "/process_time/real_time";
    for (const Named& plan : Plans()) {
        const std::string peer = std::string("OneSimulation/") + plan.name + suffix;
        const auto simulation = reporter.times(peer);
        if (simulation)
            std::printf("%s: one simulation %.2f ms wall\n", plan.name, simulation->wall * 1e3);
        for (const char* quantity : Quantities) {
            const std::string name = std::string("Answer/") + plan.name + "/" + quantity + suffix;
            const auto o = reporter.times(name);
            if (!o) continue;
            std::printf("  %-6s %9.2f ms wall, %9.2f ms CPU", quantity, o->wall * 1e3,
                        o->cpu * 1e3);
            if (plan.name == std::string("typical"))
                std::printf(" (%s %.0f ms)", o->wall <= AnswerBudget ? "within" : "beyond",
                            AnswerBudget * 1e3);
            if (const auto r = reporter.ratio(name, peer, true))
                std::printf("; %.2fx one simulation's wall time (%s %.0fx)", *r,
                            *r <= MostRatio ? "within" : "beyond", MostRatio);
            std::printf("\n");
        }
    }
    benchmark::Shutdown();
    return 0;
}
