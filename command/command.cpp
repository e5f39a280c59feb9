// SPDX-License-Identifier: MIT
#include "command/command.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "command/given_arguments.h"
#include "command/help_text.h"
#include "command/value_text.h"

namespace nestora {

namespace {

using Refusal = std::optional<std::string>;

// What the options given say about the commands that an option may go with.
struct Given {
    // Holds a reference, so a Given must not outlive the GivenArguments it reads; in ParseCommand
    // both live in the same call.
    const GivenArguments& arguments;
    bool has(Option option) const { return arguments.has(option); }
    // When an option is repeated, the last value given wins.
    const std::string& value(Option option) const { return arguments.last(option); }
    // True when a command that runs over markets is given: --schedule, --solve or --outcomes.
    bool markets() const {
        return has(Option::Schedule) || has(Option::Solve) || has(Option::Outcomes);
    }
    bool starts() const { return has(Option::HistoryStarts); }
};

// Whether an option of this place has, among the options given, a command it can go with. Anywhere
// and Command always fit here; the commands themselves are checked by MisplacedArguments.
bool Fits(Place place, const Given& given) {
    switch (place) {
        case Place::ScheduleOrSolve:
            return given.markets();
        case Place::Simulated:
            // A simulated-markets option fits a market command only when --history is absent.
            return given.markets() && !given.has(Option::History);
        case Place::HistoryMarkets:
            // A history option fits a market command run with --history, or --history-starts,
            // which always runs on history.
            return (given.markets() && given.has(Option::History)) || given.starts();
        case Place::AnyCommand:
        // These places accept any of the four commands, --history-starts included.
        case Place::Life:
            return given.markets() || given.starts();
        case Place::Solving:
            return given.has(Option::Solve);
        case Place::Anywhere:
        case Place::Command:
            break;
    }
    return true;
}

// The text naming what an option of this place needs, used after "goes with"; places not listed
// fall back to the list of commands.
std::string GoesWith(Place place) {
    const std::string scheduleOrSolve =
        OptionName(Option::Schedule) + " or " + OptionName(Option::Solve);
    switch (place) {
        case Place::ScheduleOrSolve:
            return scheduleOrSolve;
        case Place::Simulated:
            return scheduleOrSolve + ", not with " + OptionName(Option::History);
        case Place::HistoryMarkets:
            return OptionName(Option::History) + " or " + OptionName(Option::HistoryStarts);
        case Place::Solving:
            return OptionName(Option::Solve);
        default:
            return CommandList();
    }
}

// The first option given where it means nothing, by place, then in the
// table's order.
Refusal OptionOutOfPlace(const Given& given) {
    // Places are tried in this fixed order and rows in table order, so when several options are
    // misplaced the same one is always reported. Anywhere and Command are not tried and are never
    // refused here.
    for (const Place place : {Place::ScheduleOrSolve, Place::Simulated, Place::HistoryMarkets,
                              Place::AnyCommand, Place::Solving, Place::Life})
        for (const OptionRow& row : OptionTable())
            if (row.place == place && given.has(row.option) && !Fits(place, given))
                return OptionName(row.option) + " goes with " + GoesWith(place) + ".";
    return std::nullopt;
}

// What is wrong with arguments that do not make one command: --schedule,
// --solve or --history-starts, one FILE at most, and each option with the
// command it goes with.
Refusal MisplacedArguments(const Given& given) {
    const std::vector<std::string>& files = given.arguments.files();
    std::vector<Option> commands;
    for (const OptionRow& row : OptionTable())
        if (row.place == Place::Command && given.has(row.option)) commands.push_back(row.option);
    if (commands.size() > 1)
        return OptionName(commands[0]) + " and " + OptionName(commands[1]) + " go one at a time.";
    // A FILE with no command is refused before anything else about the FILE.
    if (commands.empty() && !files.empty())
        return "Unexpected argument " + QuotedArgument(files.front()) + ": FILE goes with " +
               CommandList() + ".";
    // The check above has already returned when no command is given, so commands.front() exists
    // here.
    if (files.size() > 1)
        return "Unexpected argument " + QuotedArgument(files[1]) + ": " +
               OptionName(commands.front()) + " takes one FILE at most.";
    // This comes before the "No command given" case, so "--paths 500" alone is refused as out of
    // place rather than as a missing command.
    if (auto wrong = OptionOutOfPlace(given)) return wrong;
    // Reached with no command only when there is no FILE and no option lies out of place.
    if (commands.empty())
        return "No command given: " + OptionName(Option::Schedule) + " writes the schedule, " +
               OptionName(Option::Solve) + " a value that the markets bear, " +
               OptionName(Option::HistoryStarts) + " history's start years, " +
               OptionName(Option::Outcomes) + " what the spending rule feels like.";
    return std::nullopt;
}

// Both bounds are inclusive; a row without `most` has no upper bound.
bool InRange(double value, const OptionRow& row) {
    return value >= row.least && (!row.most || value <= *row.most);
}

// A whole number of the option's range, in 32 bits, into `into`.
Refusal WholeOf(const Given& given, Option option, std::int32_t& into) {
    // A value that is not a whole number, or lies outside the row's range, is refused with the
    // text as given. On refusal `into` keeps the value it had.
    const std::optional<std::int64_t> value = WholeText(given.value(option));
    if (!value || !InRange(static_cast<double>(*value), RowOf(option)))
        return OptionRefusal(option, given.value(option));
    into = static_cast<std::int32_t>(*value);
    return std::nullopt;
}

// A percent of the option's range into `share` (the percent ÷ 100).
Refusal ShareOf(const Given& given, Option option, double& share) {
    const std::optional<double> percent = DecimalText(given.value(option));
    if (!percent || !InRange(*percent, RowOf(option)))
        return OptionRefusal(option, given.value(option));
    // For example, "60" gives 0.6.
    share = *percent / 100;
    return std::nullopt;
}

// The simulation that --volatility, --horizon, --paths and --seed ask for,
// none when none of them is given.
Refusal SimulationOf(const Given& given, std::optional<SimulationOptions>& simulation) {
    constexpr std::array chosenBy = {Option::Volatility, Option::Horizon, Option::Paths,
                                     Option::Seed};
    // With none of the four given, `simulation` stays empty and the caller keeps its own defaults.
    if (std::none_of(chosenBy.begin(), chosenBy.end(),
                     [&](Option option) { return given.has(option); }))
        return std::nullopt;
    // Starts from SimulationOptions' defaults; only the options given replace them.
    SimulationOptions chosen;
    if (given.has(Option::Volatility))
        if (auto wrong = ShareOf(given, Option::Volatility, chosen.volatility)) return wrong;
    if (given.has(Option::Horizon))
        if (auto wrong = WholeOf(given, Option::Horizon, chosen.horizon)) return wrong;
    if (given.has(Option::Paths))
        if (auto wrong = WholeOf(given, Option::Paths, chosen.paths)) return wrong;
    if (given.has(Option::Seed)) {
        const std::optional<std::uint64_t> seed = SeedText(given.value(Option::Seed));
        // The seed has no range in the table and is refused only when SeedText cannot read it.
        if (!seed) return OptionRefusal(Option::Seed, given.value(Option::Seed));
        chosen.seed = *seed;
    }
    simulation = chosen;
    return std::nullopt;
}

// History's stock share and horizon (--stocks, --horizon).
Refusal HistoryOf(const Given& given, std::optional<HistoryOptions>& history) {
    // `history` is always set, even when neither option is given, so --history-starts and
    // --history always carry history options.
    HistoryOptions chosen;
    if (given.has(Option::Stocks))
        if (auto wrong = ShareOf(given, Option::Stocks, chosen.stockShare)) return wrong;
    if (given.has(Option::Horizon))
        if (auto wrong = WholeOf(given, Option::Horizon, chosen.horizon)) return wrong;
    history = chosen;
    return std::nullopt;
}

// What --solve asks for: the quantity, the success level and the markets:
// history's, or simulated ones whose returns do not vary unless
// --volatility says so.
Refusal SolveOf(const Given& given, Command& command) {
    const std::optional<SolveFor> quantity = SolveForNamed(given.value(Option::Solve));
    // The refusal here carries no value text, unlike range refusals.
    if (!quantity) return OptionRefusal(Option::Solve);
    command.quantity = *quantity;
    SolveOptions& solve = command.solve;
    if (given.has(Option::Success))
        if (auto wrong = WholeOf(given, Option::Success, solve.successPercent)) return wrong;
    if (given.has(Option::History)) {
        std::optional<HistoryOptions> history;
        if (auto wrong = HistoryOf(given, history)) return wrong;
        // Returns at once: on history, the simulated-markets options are not read.
        solve = OnHistory(solve, *history);
        return std::nullopt;
    }
    std::optional<SimulationOptions> simulation;
    if (auto wrong = SimulationOf(given, simulation)) return wrong;
    if (simulation) solve.simulation = *simulation;
    // Zeroed after the copy above, so returns do not vary unless --volatility is given: "--solve
    // draw --paths 500" gives 500 paths at volatility 0.
    if (!given.has(Option::Volatility)) solve.simulation.volatility = 0;
    return std::nullopt;
}

// A year of the schedule, or an age ("a67") with the age now; `isAge` says
// which.
Refusal YearOf(std::string_view text, const std::optional<std::int32_t>& ageNow,
               const std::string& option, std::int32_t& year, bool& isAge) {
    // A leading 'a' marks an age, which is read without the 'a'.
    isAge = text.starts_with('a');
    const std::optional<std::int64_t> whole = WholeText(isAge ? text.substr(1) : text);
    // What 32 bits hold, as a year or an age is read.
    const bool ok = whole && *whole >= std::numeric_limits<std::int32_t>::min() &&
                    *whole <= std::numeric_limits<std::int32_t>::max();
    const auto number = ok ? static_cast<std::int32_t>(*whole) : 0;
    // An age cannot become a year without the age now, so it is refused before YearOfAge is
    // called.
    if (isAge && ok && !ageNow)
        return option + ": the age " + QuotedArgument(text) + " needs --age.";
    year = isAge && ok ? YearOfAge(*ageNow, number) : number;
    // Years from 1 to MaxPlanYear inclusive are accepted, whether given directly or reached from
    // an age.
    if (ok && year >= 1 && year <= MaxPlanYear) return std::nullopt;
    // For --age 60 the message gives the range a61 to a(60 + MaxPlanYear).
    if (isAge && ok)
        return option + ": the age " + QuotedArgument(text) +
               " lies outside the years of the plan (a" + std::to_string(*ageNow + 1) + " to a" +
               std::to_string(*ageNow + MaxPlanYear) + ").";
    return option + ": " + QuotedArgument(text) + " is not a year from 1 to " +
           std::to_string(MaxPlanYear) + " or an age with --age (a67).";
}

// A sum of money in an option's value; `nonNegative` for one of 0 or more.
Refusal AmountOf(std::string_view text, const std::string& option, bool nonNegative,
                 Extended& amount) {
    // The overflow flag is checked first, so an oversized sum gets its own message rather than
    // "not a sum".
    bool tooLarge = false;
    const std::optional<Extended> sum = SumText(text, &tooLarge);
    if (tooLarge) return option + ": " + QuotedArgument(text) + " is too large a sum.";
    // One-off sums pass false here, so a negative amount is accepted for them; incomes and the
    // three spending sums must be 0 or more.
    if (!sum || (nonNegative && *sum < 0))
        return option + ": " + QuotedArgument(text) +
               (nonNegative ? " is not a sum of 0 or more." : " is not a sum.");
    amount = *sum;
    return std::nullopt;
}

// Splits on every comma: "9000,a67,fixed" gives {"9000", "a67", "fixed"}. A trailing comma gives
// an empty last part, and "" gives {""}.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos;
         comma = text.find(',')) {
        parts.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    // The text after the last comma is always added, so n commas give n + 1 parts.
    parts.push_back(text);
    return parts;
}

Refusal IncomeOf(std::string_view value, const std::optional<std::int32_t>& ageNow,
                 IncomeStream& stream) {
    const std::string option = OptionName(Option::Income);
    std::vector<std::string_view> parts = Split(value);
    // "fixed" is stripped only from three or four parts, so "9000,fixed" stays two parts and
    // "fixed" is then refused as a year. "9000,a67,fixed" leaves {"9000", "a67"}, an unindexed
    // stream with no last year.
    if (parts.size() >= 3 && parts.back() == "fixed") {
        stream.indexed = false;
        parts.pop_back();
    }
    // Once "fixed" is stripped: the amount, the first year, and an optional last year.
    if (parts.size() < 2 || parts.size() > 3)
        return option + " takes " + std::string(RowOf(Option::Income).valueName) + ", not " +
               QuotedArgument(value) + ".";
    if (auto wrong = AmountOf(parts[0], option, true, stream.amountToday)) return wrong;
    if (auto wrong = YearOf(parts[1], ageNow, option, stream.firstYear, stream.firstIsAge))
        return wrong;
    // With two parts, lastYear keeps the value it had.
    if (parts.size() == 2) return std::nullopt;
    std::int32_t last = 0;
    if (auto wrong = YearOf(parts[2], ageNow, option, last, stream.lastIsAge)) return wrong;
    // A last year equal to the first is allowed, giving a stream of one year.
    if (last < stream.firstYear)
        return option + ": the last year " + QuotedArgument(parts[2]) +
               " comes before the first, " + QuotedArgument(parts[1]) + ".";
    // lastYear is set only after the order check passes.
    stream.lastYear = last;
    return std::nullopt;
}

Refusal OneOffOf(std::string_view value, const std::optional<std::int32_t>& ageNow,
                 OneOffSum& sum) {
    const std::string option = OptionName(Option::Lump);
    const std::vector<std::string_view> parts = Split(value);
    // Exactly an amount and a year, such as "-15000,26".
    if (parts.size() != 2)
        return option + " takes " + std::string(RowOf(Option::Lump).valueName) + ", not " +
               QuotedArgument(value) + ".";
    if (auto wrong = AmountOf(parts[0], option, false, sum.amountToday)) return wrong;
    return YearOf(parts[1], ageNow, option, sum.year, sum.yearIsAge);
}

// Each value of a repeatable option read with `read` into `items`.
template <class T, class Read>
Refusal ListOf(const Given& given, Option option, const std::optional<std::int32_t>& ageNow,
               Read read, std::optional<std::vector<T>>& items) {
    // An absent option leaves `items` empty, which differs from a list given with no items.
    if (!given.has(option)) return std::nullopt;
    items.emplace();
    for (const std::string& value : given.arguments.all(option))
        if (auto wrong = read(value, ageNow, items->emplace_back())) return wrong;
    return std::nullopt;
}

// A percent within its row's range, as a fraction.
Refusal FractionOf(const Given& given, Option option, std::optional<Extended>& fraction) {
    if (!given.has(option)) return std::nullopt;
    const std::optional<Extended> percent = SumText(given.value(option));
    const OptionRow& row = RowOf(option);
    // Both bounds are inclusive and are compared as Extended, the same type as the sum read.
    if (!percent || *percent < Extended(row.least) || *percent > Extended(*row.most))
        return OptionRefusal(option, given.value(option));
    // For example, "4.5" gives 0.045.
    fraction = fp::div(*percent, 100);
    return std::nullopt;
}

// The plan document and the life around the plan.
Refusal PlanOf(const Given& given, PlanSource& source) {
    if (given.has(Option::Plan)) {
        // A settings FILE and --plan exclude each other, whichever comes first on the command
        // line.
        if (!given.arguments.files().empty())
            return OptionName(Option::Plan) +
                   " takes the place of a settings FILE: give one of "
                   "them.";
        source.document = given.value(Option::Plan);
    }
    LifeChoices& life = source.life;
    // The age is read before the income and one-off lists below, because their "a67" ages are
    // turned into years with it.
    if (given.has(Option::Age)) {
        std::int32_t age = 0;
        if (auto wrong = WholeOf(given, Option::Age, age)) return wrong;
        life.ageNow = age;
    }
    if (given.has(Option::UntilAge)) {
        std::int32_t until = 0;
        if (auto wrong = WholeOf(given, Option::UntilAge, until)) return wrong;
        // The age may come from the plan document.
        if (!life.ageNow && !source.document)
            return OptionName(Option::UntilAge) + " needs " + OptionName(Option::Age) + ".";
        // Checked only when the age is known: "--age 60 --until-age 60" is refused.
        if (life.ageNow && until <= *life.ageNow)
            return OptionName(Option::UntilAge) + " " + std::to_string(until) + " is not after " +
                   OptionName(Option::Age) + " " + std::to_string(*life.ageNow) + ".";
        // --until-age and --horizon both set the years of retirement, so only one may be given.
        if (given.has(Option::Horizon))
            return OptionName(Option::UntilAge) + " sets the years of retirement in place of " +
                   OptionName(Option::Horizon) + ": give one of them.";
        life.untilAge = until;
    }
    if (auto wrong = FractionOf(given, Option::SavingGrowth, life.savingGrowth)) return wrong;
    for (const auto& [option, sum] :
         {std::pair{Option::Spend, &life.spendToday}, std::pair{Option::Floor, &life.floorToday},
          std::pair{Option::Ceiling, &life.ceilingToday}}) {
        if (!given.has(option)) continue;
        const std::string& text = given.value(option);
        bool tooLarge = false;
        *sum = SumText(text, &tooLarge);
        if (tooLarge)
            return OptionName(option) + ": " + QuotedArgument(text) + " is too large a sum.";
        // The sum is stored before this check; on refusal the whole command is refused, so the
        // stored value is never used.
        if (!*sum || **sum < 0) return OptionRefusal(option, text);
    }
    if (auto wrong = FractionOf(given, Option::ExpectedReturn, life.expectedReturn)) return wrong;
    if (given.has(Option::Rule)) {
        life.rule = SpendingRuleNamed(given.value(Option::Rule));
        // A rule name that SpendingRuleNamed does not know leaves no rule and is refused.
        if (!life.rule) return OptionRefusal(Option::Rule);
    }
    // Incomes are read before one-off sums, so an income's refusal is the one reported when both
    // are wrong.
    if (auto wrong = ListOf(given, Option::Income, life.ageNow, IncomeOf, life.incomes))
        return wrong;
    return ListOf(given, Option::Lump, life.ageNow, OneOffOf, life.oneOffs);
}

// The command stays empty; only the usage error is set.
ParsedCommand Refused(std::string text) {
    ParsedCommand refused;
    refused.usageError = std::move(text);
    return refused;
}

ParsedCommand Chosen(CommandKind kind, std::string text = {}) {
    ParsedCommand chosen;
    chosen.command.emplace();
    chosen.command->kind = kind;
    chosen.command->text = std::move(text);
    return chosen;
}

}  // namespace

ParsedCommand ParseCommand(std::span<const std::string> arguments, const std::string& program) {
    const ArgumentsRead read = ReadArguments(arguments);
    // The arguments could not be read into options at all, for example an unknown option;
    // ReadArguments' error is passed on unchanged.
    if (!read.given) return Refused(read.error);
    const Given given{*read.given};
    // Help and version come before any placement check, so "--help --paths x" gives the help
    // instead of a refusal.
    if (given.has(Option::Help) || given.has(Option::HelpAll))
        return Chosen(CommandKind::Help, HelpText(program));
    if (given.has(Option::Version)) return Chosen(CommandKind::Version);
    // After this, exactly one command is given, with at most one FILE, and every option fits it.
    if (auto wrong = MisplacedArguments(given)) return Refused(*wrong);

    const bool starts = given.has(Option::HistoryStarts);
    const bool solve = given.has(Option::Solve);
    // Precedence is --solve, then --history-starts, then --outcomes; Schedule is chosen when none
    // of these three is given.
    ParsedCommand chosen = Chosen(solve                         ? CommandKind::Solve
                                  : starts                      ? CommandKind::HistoryStarts
                                  : given.has(Option::Outcomes) ? CommandKind::Outcomes
                                                                : CommandKind::Schedule);
    Command& command = *chosen.command;
    // --solve reads its own markets. --history-starts or --history read history's options.
    // Otherwise the simulation options are read, and they stay empty when none is given.
    const Refusal wrong = solve ? SolveOf(given, command)
                          : starts || given.has(Option::History)
                              ? HistoryOf(given, command.history)
                              : SimulationOf(given, command.simulation);
    if (wrong) return Refused(*wrong);
    // Plan and life refusals are reported only once the command's markets have been read without
    // one.
    if (auto badPlan = PlanOf(given, command.plan)) return Refused(*badPlan);
    // After MisplacedArguments there is at most one FILE, and it is kept as given.
    if (!given.arguments.files().empty()) command.file = given.arguments.files().front();
    return chosen;
}

}  // namespace nestora
