// SPDX-License-Identifier: MIT
#include "markets/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "markets/history.h"
#include "markets/solver_markets.h"
#include "model/plan_years.h"
#include "number/text_to_real.h"
#include "projection/project.h"

namespace nestora {

namespace {

void CheckOptions(const SolveOptions& options) {
    if (options.successPercent < MinSuccessPercent || options.successPercent > MaxSuccessPercent)
        throw std::invalid_argument("success level out of range");
    CheckSimulationOptions(options.simulation);
    if (options.historyStockShare &&
        !(*options.historyStockShare >= 0 && *options.historyStockShare <= 1))
        throw std::invalid_argument("stock share out of range");
}

// The balance at retirement in today's money and the spending rule's terms
// of the fixed-return plan.
RetirementStart StartOf(const Plan& plan, const Projection& projection, const LifePlan& life) {
    const std::int32_t n = std::max(plan.YearsToRetirement, 0);
    return StartOfRetirement(plan, projection, life,
                             PlanYears(plan, life, n, FixedInflation(plan)));
}

// One value of the quantity made a plan, its sums worked out.
struct Trial {
    Plan plan;
    Projection projection;
    LifePlan life;
};

Projection MoneyOf(const Plan& plan) {
    Projection projection;
    ProjectMoney(plan, projection);
    return projection;
}

class Search {
  public:
    Search(const Plan& plan, const LifePlan& life, SolveFor quantity, const SolveOptions& options)
        : plan_(plan),
          life_(life),
          quantity_(quantity),
          percent_(options.successPercent),
          horizon_(options.simulation.horizon),
          measuredOn_(options.historyStockShare           ? SolvedMarkets::History
                      : options.simulation.volatility > 0 ? SolvedMarkets::Simulated
                                                          : SolvedMarkets::Fixed),
          markets_(plan, MoneyOf(plan), life_, options.simulation, options.historyStockShare,
                   SavingYearsTried(plan, quantity), Kept(quantity)) {
        // Under the fixed rule a larger draw or spending, or a smaller
        // saving, never leaves any market a larger balance in any year: each
        // market's outcome is monotone in the value, and markets settled are
        // settled for good. Under guardrails (a larger spending sets a larger
        // starting rate, which may spare a cut) nearly always so: the search
        // settles them alike, and the answer and the value one step further
        // are counted again over every market; should either count say
        // otherwise, the search starts again counting every market each time.
        // The years are not settled: a later retirement meets other years of
        // each market.
        if (quantity != SolveFor::Retire) {
            markets_.settleAsMonotone();
            guesses_ = life_.rule != SpendingRule::Fixed;
        }
        if (quantity == SolveFor::Retire || quantity == SolveFor::Saving) {
            // Every plan tried spends what the plan as it stands spends.
            holdsNewSpending_ = !life_.spendToday.has_value();
            life_.spendToday = HeldSpending(plan, life);
        }
    }

    Trial trial(std::int64_t value) const;
    bool succeeds(std::int64_t value) { return passes(tally(value)); }
    const MarketTally& tally(std::int64_t value);
    bool passes(const MarketTally& t) const {
        return t.markets > 0 && static_cast<std::int64_t>(t.funded) * 100 >=
                                    static_cast<std::int64_t>(percent_) * t.markets;
    }
    Solution answer(std::int64_t value, bool found, std::optional<std::int64_t> next);
    // True when an answer's counts over every market did not bear out the
    // markets settled on the way: the search must start again, exactly.
    bool misled() const { return misled_; }
    void countEveryMarket() {
        markets_.forgetSettled();
        tried_.clear();
        guesses_ = false;
        misled_ = false;
    }

  private:
    // What the plans tried share: the saving years (draw, spend), or all
    // but where the saving stops (retire).
    static KeptRetirements Kept(SolveFor quantity) {
        switch (quantity) {
            case SolveFor::Draw:
            case SolveFor::Spend:
                return KeptRetirements::PlansOwn;
            case SolveFor::Retire:
                return KeptRetirements::Each;
            case SolveFor::Saving:
                break;
        }
        return KeptRetirements::None;
    }
    static std::int32_t SavingYearsTried(const Plan& plan, SolveFor quantity) {
        return quantity == SolveFor::Retire ? static_cast<std::int32_t>(MaxSolvedYears)
                                            : std::max(plan.YearsToRetirement, 0);
    }

    Plan plan_;
    LifePlan life_;  // with the spending held, for retire and saving
    SolveFor quantity_;
    std::int32_t percent_;
    std::int32_t horizon_;
    SolvedMarkets measuredOn_;
    SolverMarkets markets_;
    bool holdsNewSpending_ = false;
    bool guesses_ = false;  // markets settled as if monotone: answers counted again
    bool misled_ = false;
    std::map<std::int64_t, MarketTally> tried_;
    // A value's count over every market, when the markets settled were guessed.
    MarketTally everyMarket(std::int64_t value);
};

Trial Search::trial(std::int64_t value) const {
    const SolvedPlan solved = WithValue(plan_, life_, quantity_, value);
    Trial t{solved.plan, {}, solved.life};
    ProjectMoney(t.plan, t.projection);
    return t;
}

const MarketTally& Search::tally(std::int64_t value) {
    const auto known = tried_.find(value);
    if (known != tried_.end()) return known->second;
    const Trial t = trial(value);
    const MarketTally counted = markets_.tally(t.plan, t.projection, t.life);
    // Every later value lies between the values known to succeed and to fail.
    markets_.settled(passes(counted));
    return tried_.emplace(value, counted).first->second;
}

MarketTally Search::everyMarket(std::int64_t value) {
    if (!guesses_) return tally(value);
    const Trial t = trial(value);
    return markets_.tally(t.plan, t.projection, t.life, true);
}

Solution Search::answer(std::int64_t value, bool found, std::optional<std::int64_t> next) {
    Solution s;
    s.quantity = quantity_;
    s.measuredOn = measuredOn_;
    s.horizon = RetirementYears(
        life_, WithValue(plan_, life_, quantity_, value).plan.YearsToRetirement, horizon_);
    s.ageNow = life_.ageNow;
    s.untilAge = life_.untilAge;
    s.found = found;
    s.value = value;
    s.holdsNewSpending = holdsNewSpending_;
    const MarketTally at = everyMarket(value);
    s.fundedMarkets = at.funded;
    s.markets = at.markets;
    if (passes(at) != found) misled_ = true;
    if (next) {
        const MarketTally beyond = everyMarket(*next);
        s.nextSuccess =
            beyond.markets == 0 ? 0 : static_cast<double>(beyond.funded) / beyond.markets;
        if (passes(beyond)) misled_ = true;
    }
    const Trial t = trial(value);
    s.spends = t.life.spendToday.has_value();
    const RuleTerms<Extended> terms = StartOf(t.plan, t.projection, t.life).terms;
    s.yearlyToday = terms.spends ? terms.spend : terms.draw;
    return s;
}

}  // namespace

bool RuleCanRunOut(const LifePlan& life) { return !CannotRunOut(life.rule); }

Extended HeldSpending(const Plan& plan, const LifePlan& life) {
    if (life.spendToday) return *life.spendToday;
    const Extended draw = StartOf(plan, MoneyOf(plan), life).terms.draw;
    return Extended(std::round(fp::toDouble(draw)));
}

bool DrawRateCounts(const LifePlan& life) {
    return !life.spendToday || life.rule == SpendingRule::Percent;
}

namespace {

// Narrows good (succeeds) and bad (does not) to neighbours.
std::int64_t Bisect(Search& search, std::int64_t good, std::int64_t bad) {
    while (good - bad > 1 || bad - good > 1) {
        const std::int64_t mid = good + (bad - good) / 2;
        (search.succeeds(mid) ? good : bad) = mid;
    }
    return good;
}

std::int64_t Toward(std::int64_t from, std::int64_t to) { return from < to ? from + 1 : from - 1; }

// A range with both ends given: `best` is the end with the highest success.
Solution SolveRange(Search& search, std::int64_t best, std::int64_t worst) {
    if (!search.succeeds(best)) return search.answer(best, false, std::nullopt);
    if (search.succeeds(worst)) return search.answer(worst, true, std::nullopt);
    const std::int64_t value = Bisect(search, best, worst);
    return search.answer(value, true, Toward(value, worst));
}

// A sum from 0 to MaxSolvedSum, bracketed from `guess` by doubling: success
// falls as the sum rises (spending) or rises with it (saving).
Solution SolveSum(Search& search, bool falls, std::int64_t guess) {
    const std::int64_t top = MaxSolvedSum;
    if (search.succeeds(0) != falls) {
        if (falls) return search.answer(0, false, std::nullopt);
        return search.answer(0, true, std::nullopt);
    }
    std::int64_t below = 0;  // on the side of 0, with the outcome of 0
    std::int64_t probe = std::clamp<std::int64_t>(guess, 1, top);
    while (search.succeeds(probe) == falls) {
        below = probe;
        if (probe == top) return search.answer(top, falls, std::nullopt);
        probe = std::min(top, probe * 2);
    }
    const std::int64_t good = falls ? below : probe;
    const std::int64_t bad = falls ? probe : below;
    const std::int64_t value = Bisect(search, good, bad);
    return search.answer(value, true, Toward(value, bad));
}

// The draw the plan pays without a spending amount.
Extended PlanDraw(const Plan& plan, LifePlan life) {
    life.spendToday.reset();
    return StartOf(plan, MoneyOf(plan), life).terms.draw;
}

std::int64_t WholeGuess(Extended sum) {
    const double value = fp::toDouble(sum);
    if (!(value >= 1)) return 1;
    if (value >= static_cast<double>(MaxSolvedSum)) return MaxSolvedSum;
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::string DrawRateText(std::int64_t hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

Extended DrawRate(std::int64_t hundredths) {
    return fp::div(TextToReal(DrawRateText(hundredths)).value, 100);
}

SolvedPlan WithValue(const Plan& plan, const LifePlan& life, SolveFor quantity,
                     std::int64_t value) {
    SolvedPlan solved{plan, life};
    switch (quantity) {
        case SolveFor::Draw:
            solved.plan.RetirementDraw = DrawRate(value);
            break;
        case SolveFor::Spend:
            solved.life.spendToday = Extended(value);
            break;
        case SolveFor::Retire:
            solved.plan.YearsToRetirement = static_cast<std::int32_t>(value);
            break;
        case SolveFor::Saving:
            solved.plan.AnnualSavings = Extended(value);
            break;
    }
    return solved;
}

namespace {

// The quantity's range searched for the answer.
Solution Answer(Search& search, const Plan& plan, const LifePlan& life, SolveFor quantity,
                const SolveOptions& options) {
    switch (quantity) {
        case SolveFor::Draw:
            return SolveRange(search, MinDrawHundredths, MaxDrawHundredths);
        case SolveFor::Retire: {
            std::int64_t last = MaxSolvedYears;
            // Retiring at or past the age the plan runs until is no answer:
            // the last year to retire in leaves one year of retirement.
            if (life.untilAge && life.ageNow)
                last = std::min<std::int64_t>(last, YearOfAge(*life.ageNow, *life.untilAge) - 1);
            const auto years = [&](std::int64_t n) {
                const auto saving = static_cast<std::int32_t>(n);
                return saving + RetirementYears(life, saving, options.simulation.horizon);
            };
            if (options.historyStockShare)
                while (last > 0 && StretchCount(years(last), UsMarkets()) == 0) --last;
            return SolveRange(search, last, 0);
        }
        // The brackets start from the plan's draw or the spending held,
        // whatever the spending or the saving typed.
        case SolveFor::Spend:
            return SolveSum(search, true, WholeGuess(PlanDraw(plan, life)));
        case SolveFor::Saving:
            return SolveSum(search, false, WholeGuess(HeldSpending(plan, life)));
    }
    return search.answer(0, false, std::nullopt);
}

// The answer looked for again, every market counted, from `from` outward
// in steps that double, then bisected: for when the markets settled on the
// way misled the search (guardrails), whose answer lies near. Success falls
// as the value rises (`falls`) or rises with it, over lo … hi.
// The first step out: the answer a search misled by a few markets finds
// lies some steps from the one that counting every market bears out.
constexpr std::int64_t FirstRefineStep = 8;

Solution Refine(Search& search, std::int64_t from, bool falls, std::int64_t lo, std::int64_t hi) {
    const std::int64_t towardGood = falls ? -1 : 1;
    const std::int64_t goodEnd = falls ? lo : hi;
    const std::int64_t badEnd = falls ? hi : lo;
    const bool fromSucceeds = search.succeeds(from);
    // Out from `from` until the outcome turns, or to the range's end.
    std::int64_t known = from;  // the last value with the outcome of `from`
    std::int64_t turned = from;
    for (std::int64_t step = FirstRefineStep;; step *= 2) {
        const std::int64_t away = fromSucceeds ? -towardGood : towardGood;
        const std::int64_t end = fromSucceeds ? badEnd : goodEnd;
        if (known == end) return search.answer(known, fromSucceeds, std::nullopt);
        const std::int64_t probe = std::clamp(known + away * step, lo, hi);
        if (search.succeeds(probe) != fromSucceeds) {
            turned = probe;
            break;
        }
        known = probe;
    }
    const std::int64_t good = fromSucceeds ? known : turned;
    const std::int64_t bad = fromSucceeds ? turned : known;
    const std::int64_t value = Bisect(search, good, bad);
    return search.answer(value, true, Toward(value, bad));
}

}  // namespace

Solution Solve(const Plan& plan, const LifePlan& life, SolveFor quantity,
               const SolveOptions& options) {
    CheckOptions(options);
    if (!RuleCanRunOut(life) || (quantity == SolveFor::Draw && !DrawRateCounts(life))) {
        Solution moot;
        moot.quantity = quantity;
        moot.moot = RuleCanRunOut(life) ? Moot::DrawRateIgnored : Moot::NeverRunsOut;
        moot.horizon = options.simulation.horizon;
        return moot;
    }
    Search search(plan, life, quantity, options);
    Solution solution = Answer(search, plan, life, quantity, options);
    if (search.misled()) {
        search.countEveryMarket();
        const bool draw = quantity == SolveFor::Draw;
        solution = Refine(search, solution.value, quantity != SolveFor::Saving,
                          draw ? MinDrawHundredths : 0, draw ? MaxDrawHundredths : MaxSolvedSum);
    }
    return solution;
}

}  // namespace nestora
