// SPDX-License-Identifier: MIT
// PlanDocumentBytes: every key, always in this order.
#include <cmath>
#include <string>

#include "document/document_number.h"
#include "document/json_out.h"
#include "document/plan_document.h"
#include "document/plan_keys.h"
#include "number/arith.h"

namespace nestora {

namespace {

// JSON has no spelling for infinity or NaN, so a value that is not finite is written as null; the
// Extended and double overloads behave alike.
std::string Number(Extended value) { return fp::isFinite(value) ? JsonNumberText(value) : "null"; }

std::string Number(double value) { return std::isfinite(value) ? JsonNumberText(value) : "null"; }

std::string Whole(std::int64_t value) { return std::to_string(value); }

std::string Bool(bool value) { return value ? "true" : "false"; }

template <class T, class Write>
std::string OrNull(const std::optional<T>& value, Write write) {
    // An empty optional becomes null, which the reader's Nullable takes as no value, so such a
    // member reads back the same.
    return value ? write(*value) : "null";
}

// A year, or the age it was given as ("a67") when the plan has an age now.
std::string Year(const LifePlan& life, std::int32_t year, bool isAge) {
    const std::string text = YearOrAgeText(life, year, isAge);
    // A year kept as an age comes back as text starting with 'a' and is quoted, since the reader
    // takes any text as an age; a plain year stays a bare number.
    return text.starts_with('a') ? Quoted(text) : text;
}

void WriteIncome(JsonOut& out, const LifePlan& life, const IncomeStream& stream) {
    out.open(nullptr, '{');
    out.member("name", Quoted(stream.name));
    out.member("amount", Number(stream.amountToday));
    out.member("from", Year(life, stream.firstYear, stream.firstIsAge));
    out.member("to", OrNull(stream.lastYear,
                            [&](std::int32_t last) { return Year(life, last, stream.lastIsAge); }));
    out.member("indexed", Bool(stream.indexed));
    out.close();
}

void WriteLife(JsonOut& out, const LifePlan& life) {
    out.open("life", '{');
    out.member("age", OrNull(life.ageNow, Whole));
    out.member("until_age", OrNull(life.untilAge, Whole));
    // Fractions are stored and percents are written: a growth of 0.03 is written as 3, the inverse
    // of the reader's division by 100.
    out.member("saving_growth_percent", Number(fp::mul(life.savingGrowth, 100)));
    out.member("spend", OrNull(life.spendToday, [](Extended v) { return Number(v); }));
    out.member("rule", Quoted(SpendingRuleName(life.rule)));
    // Written when given, so that a document without them reads as before.
    if (life.floorToday) out.member("floor", Number(*life.floorToday));
    if (life.ceilingToday) out.member("ceiling", Number(*life.ceilingToday));
    if (life.expectedReturn)
        out.member("expected_return_percent", Number(fp::mul(*life.expectedReturn, 100)));
    // Each open is matched by a close in the same order: the incomes list, the one-off list, and
    // at the end the life object itself.
    out.open("incomes", '[');
    for (const IncomeStream& stream : life.incomes) WriteIncome(out, life, stream);
    out.close();
    out.open("one_off_sums", '[');
    for (const OneOffSum& sum : life.oneOffs) {
        out.open(nullptr, '{');
        out.member("amount", Number(sum.amountToday));
        out.member("year", Year(life, sum.year, sum.yearIsAge));
        out.close();
    }
    out.close();
    out.close();
}

void WriteMarkets(JsonOut& out, const PlanDocument& document) {
    out.open("markets", '{');
    out.member("kind", Quoted(PlanMarketsName(document.markets)));
    out.member("volatility_percent", Number(document.volatilityPercent));
    out.member("horizon", Whole(document.horizon));
    out.member("paths", Whole(document.paths));
    // The seed is written as plain digits, so the reader's digit path reads it back exactly even
    // above 2^53.
    out.member("seed", std::to_string(document.seed));
    out.member("stock_percent", Number(document.stockPercent));
    out.close();
}

}  // namespace

std::string PlanDocumentBytes(const PlanDocument& document) {
    JsonOut out;
    // Keys go out in the order the reader takes them, format and version first; the final close
    // ends this outermost object before text() is taken.
    out.open(nullptr, '{');
    out.member("format", Quoted(PlanDocumentFormat));
    out.member("version", Whole(PlanDocumentVersion));
    out.open("plan", '{');
    for (std::size_t k = 0; k < document.fields.size(); ++k)
        out.member(plan_keys::Fields[k], Quoted(document.fields[k]));
    out.close();
    WriteLife(out, document.life);
    WriteMarkets(out, document);
    out.open("solve", '{');
    out.member("quantity", Quoted(SolveForName(document.solveFor)));
    out.member("success_percent", Whole(document.successPercent));
    out.close();
    out.close();
    return out.text();
}

}  // namespace nestora
