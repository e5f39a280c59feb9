// SPDX-License-Identifier: MIT
#include "projection/planner.h"

#include <stdexcept>

#include "number/errors.h"
#include "number/integer_text.h"
#include "number/locale_separator.h"
#include "number/real_to_text.h"
#include "number/round_to_power.h"
#include "number/text_to_real.h"
#include "projection/catch_point.h"
#include "projection/project.h"

namespace nestora {

namespace {

using Rule = EntryRule;

// One row per entry field, in the order of Entry.
constexpr std::array<EntryRule, 6> kRules = {{
    {.entry = Entry::Edit1,
     .message = "Error in Current Investments entry.",
     .parse = Rule::Parse::Real,
     .real = &Plan::CurrentSavings,
     .integer = nullptr,
     .lower = Rule::Lower::NotAtLeastZero,
     .lowerValue = 0.0L,
     .lowerText = "0",
     .hasUpper = false,
     .upperLimit = 0.0L,
     .upperText = "",
     .percent = false},
    {.entry = Entry::Edit2,
     .message = "Error in Annual Savings entry.",
     .parse = Rule::Parse::Real,
     .real = &Plan::AnnualSavings,
     .integer = nullptr,
     .lower = Rule::Lower::NotAtLeastZero,
     .lowerValue = 0.0L,
     .lowerText = "0",
     .hasUpper = false,
     .upperLimit = 0.0L,
     .upperText = "",
     .percent = false},
    {.entry = Entry::Edit9,
     .message = "Error in Investment Return entry.",
     .parse = Rule::Parse::Real,
     .real = &Plan::InvestmentReturn,
     .integer = nullptr,
     .lower = Rule::Lower::NotAtLeastZero,
     .lowerValue = 0.0L,
     .lowerText = "0",
     .hasUpper = true,
     .upperLimit = 1.0L,
     .upperText = "100",
     .percent = true},
    {.entry = Entry::Edit10,
     .message = "Error in Inflation Rate entry.",
     .parse = Rule::Parse::Real,
     .real = &Plan::InflationRate,
     .integer = nullptr,
     .lower = Rule::Lower::NotAtLeastZero,
     .lowerValue = 0.0L,
     .lowerText = "0",
     .hasUpper = true,
     .upperLimit = 0.25L,
     .upperText = "25",
     .percent = true},
    // 0.01L is the extended value nearest one hundredth, the value "1" gives.
    {.entry = Entry::Edit8,
     .message = "Error in Retirement % Draw entry.",
     .parse = Rule::Parse::Real,
     .real = &Plan::RetirementDraw,
     .integer = nullptr,
     .lower = Rule::Lower::NotAboveZero,
     .lowerValue = 0.01L,
     .lowerText = "1",
     .hasUpper = true,
     .upperLimit = 0.25L,
     .upperText = "25",
     .percent = true},
    {.entry = Entry::Edit11,
     .message = "Error in Years Till Retirement entry.",
     .parse = Rule::Parse::Integer,
     .real = nullptr,
     .integer = &Plan::YearsToRetirement,
     .lower = Rule::Lower::NotAtLeastZero,
     .lowerValue = 0.0L,
     .lowerText = "0",
     .hasUpper = true,
     .upperLimit = 80.0L,
     .upperText = "80",
     .percent = false},
}};

// The enumerators take their default values 0, 1, 2 and so on, so Entry::Edit10 is index 3.
// kRules, entries_ and results_ are all indexed this way, which ties each table's order to its
// enum's order.
constexpr std::size_t indexOf(Entry entry) { return static_cast<std::size_t>(entry); }
constexpr std::size_t indexOf(Result result) { return static_cast<std::size_t>(result); }

// Checks at compile time that row k of kRules belongs to the k-th Entry. Reordering the table or
// the enum without the other stops the build, rather than letting one field use another field's
// rule.
constexpr bool rulesInEntryOrder() {
    for (Entry entry : AllEntries)
        if (kRules[indexOf(entry)].entry != entry) return false;
    return true;
}
static_assert(rulesInEntryOrder());

// Written as negated comparisons so that a NaN fires the rule.
bool lowerFires(EntryRule::Lower lower, Extended value) {
    switch (lower) {
        case EntryRule::Lower::NotAtLeastZero:
            return !(value >= 0);
        case EntryRule::Lower::NotAboveZero:
            return !(value > 0);
    }
    return false;
}

enum class Range { In, Below, Above };

// Which of the entry's range rules fires for `value`, the lower first.
Range Fired(const EntryRule& rule, Extended value) {
    if (lowerFires(rule.lower, value)) return Range::Below;
    if (rule.hasUpper && value > rule.upperLimit) return Range::Above;
    return Range::In;
}

}  // namespace

// at() throws std::out_of_range for an index past the table instead of reading beyond it.
const EntryRule& RuleOf(Entry entry) { return kRules.at(indexOf(entry)); }

// The extended value is narrowed to double before it is rounded, so the rounding works on the
// double nearest to it.
std::string MoneyText(Extended value, char separator) {
    return RealToText(RoundToPower(fp::toDouble(value), 0), separator);
}

// Only the field's address is kept, and a later bind replaces it. The field must stay alive as
// long as the planner may write it.
void Planner::bindEntry(Entry entry, Field& field) { entries_.at(indexOf(entry)) = &field; }
void Planner::bindResult(Result result, Field& field) { results_.at(indexOf(result)) = &field; }

// An unbound slot raises std::logic_error here instead of being dereferenced as null.
Field& Planner::entryField(Entry entry) const {
    Field* field = entries_.at(indexOf(entry));
    if (field == nullptr) throw std::logic_error("entry field not bound");
    return *field;
}

Field& Planner::resultField(Result result) const {
    Field* field = results_.at(indexOf(result));
    if (field == nullptr) throw std::logic_error("result field not bound");
    return *field;
}

// When an observer is set, only an EMathError is reported to it before being rethrown. Other
// exceptions, such as an unbound field's logic_error, pass by without calling it. calculated is
// called only after all four fields are written.
void Planner::calculate() {
    if (!CalcEnabled) return;
    if (observer_ == nullptr) {
        calculateSteps();
        return;
    }
    try {
        calculateSteps();
    } catch (const EMathError& fault) {
        observer_->calculateFaulted(fault.message());
        throw;
    }
    observer_->calculated(plan, projection);
}

void Planner::calculateSteps() {
    // The fields are written only after Project returns. A fault inside Project therefore leaves
    // all four fields as they were, even though the projection may already hold its earlier
    // results.
    Project(plan, projection);

    // One field at a time: a fault while rounding one result leaves the
    // fields before it written and the others as they were.
    const char point = decimalSeparator_;
    resultField(Result::Edit3).setText(MoneyText(projection.SavingsAtRetirement, point));
    resultField(Result::Edit4).setText(MoneyText(projection.AdjustedSavings, point));
    resultField(Result::Edit5).setText(MoneyText(projection.AdjustedDraw, point));
    // The whole-year count goes through MoneyText as an extended value, so it is shown like money:
    // 27 gives "27".
    resultField(Result::Edit6)
        .setText(MoneyText(static_cast<Extended>(projection.YearsProvided), point));
}

// The order matters: fill an empty field, parse and store, scale the percent, apply the range
// rules, then calculate.
void Planner::entryChanged(Entry entry) {
    const EntryRule& rule = RuleOf(entry);
    Field& field = entryField(entry);

    // An emptied field becomes "0"; setting it runs this handler again,
    // nested, before setText returns.
    if (field.text().empty()) {
        field.setText("0");
        field.selectAll();
    }

    // The parse's value is stored whether or not the parse succeeded; a
    // failed parse leaves its partial value. A parse fault (an overflowing
    // text) leaves here before anything is stored.
    const std::string text = field.text();
    bool parsed;
    if (rule.parse == EntryRule::Parse::Real) {
        // The user's separator is turned into the form TextToReal reads. The integer field's text
        // is parsed as typed.
        const RealParse result = TextToReal(WithDecimalPoint(text, decimalSeparator_));
        plan.*rule.real = result.value;
        parsed = result.ok();
    } else {
        const IntegerParse result = TextToInteger(text);
        plan.*rule.integer = result.value;
        parsed = result.ok();
    }

    // A failed parse only warns. Its partial value still goes through the range rules and
    // calculate, and it is not divided by 100.
    if (!parsed) {
        desktop_.warning(std::string(rule.message));
        desktop_.beep();
    } else if (rule.percent) {
        // For example, "12.5" becomes 0.125, the same scale as limits such as 0.25.
        plan.*rule.real = fp::div(plan.*rule.real, 100);
    }

    // Every years value is exact as an extended real, so one comparison
    // serves both kinds.
    const Extended value =
        rule.real != nullptr ? plan.*rule.real : static_cast<Extended>(plan.*rule.integer);
    // The plan is set first, and then setText runs the handler again, nested. That run parses the
    // replacement text, so the plan ends with the value of that text. For the years field, 80.0
    // becomes 80.
    auto replace = [&](Extended replacement, std::string_view replacementText) {
        if (rule.real != nullptr)
            plan.*rule.real = replacement;
        else
            plan.*rule.integer = static_cast<std::int32_t>(fp::truncToInt64(replacement));
        field.setText(std::string(replacementText));
        field.selectAll();
    };
    // For example, a draw of "30" gives 0.30, which is above 0.25, so the plan gets 0.25 and the
    // field "25". A draw of "0" fires the lower rule, so the plan gets 0.01 and the field "1".
    switch (Fired(rule, value)) {
        case Range::Below:
            replace(rule.lowerValue, rule.lowerText);
            break;
        case Range::Above:
            replace(rule.upperLimit, rule.upperText);
            break;
        case Range::In:
            break;
    }

    // Reached even after a warning, so the projection uses the partial value that was stored.
    calculate();
}

// Works out what entryChanged would do, without touching a field or the plan. The text is parsed
// with "." alone, and no separator is converted. For the draw, "" stands for 0, which fires the
// lower rule and gives "1".
std::optional<EntryReplacement> EntryReplacementOf(Entry entry, const std::string& text) {
    if (!EntryTakes(entry, text)) return std::nullopt;
    const EntryRule& rule = RuleOf(entry);
    const std::string typed = text.empty() ? "0" : text;
    Extended value = rule.parse == EntryRule::Parse::Real
                         ? TextToReal(typed).value
                         : static_cast<Extended>(TextToInteger(typed).value);
    // Only texts the entry takes get this far, which matches the handler: it divides by 100 only
    // after a successful parse.
    if (rule.percent) value = fp::div(value, 100);
    switch (Fired(rule, value)) {
        case Range::Below:
            return EntryReplacement{.upper = false, .text = rule.lowerText};
        case Range::Above:
            return EntryReplacement{.upper = true, .text = rule.upperText};
        case Range::In:
            break;
    }
    return std::nullopt;
}

// An empty text is taken because the handler turns it into "0" before parsing.
bool EntryTakes(Entry entry, const std::string& text) {
    if (text.empty()) return true;
    // An Error raised while parsing is caught here, so the answer is false rather than a fault.
    try {
        return RuleOf(entry).parse == EntryRule::Parse::Real ? TextToReal(text).ok()
                                                             : TextToInteger(text).ok();
    } catch (const Error&) {
        return false;  // a number too large for the arithmetic
    }
}

bool RunEntryChanged(Planner& planner, Entry entry, const std::string& title) {
    return RunCaught(planner.desktop(), title, [&planner, entry] { planner.entryChanged(entry); });
}

}  // namespace nestora
