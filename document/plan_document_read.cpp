// SPDX-License-Identifier: MIT
// PlanDocumentFromBytes: the JSON read into a tree (json_in.h), then every
// key checked off with its type and range; the first fault ends the reading.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "document/document_number.h"
#include "document/json_in.h"
#include "document/plan_document.h"
#include "document/plan_keys.h"
#include "document/version1_incomes.h"
#include "number/number_advice.h"
#include "projection/planner.h"

namespace nestora {

namespace {

// The longest entry field's text a document holds, in UTF-16 code units
// (an income's name: MaxIncomeName).
constexpr std::size_t LongestFieldText = 100;

// What is wrong, without the file's name.
struct Fault {
    std::string text;
};

// Every check below reports by throwing a Fault, and PlanDocumentFromBytes catches it once and
// puts the file's name in front, so the first failed check ends the whole reading.
[[noreturn]] void Refuse(std::string text) { throw Fault{std::move(text)}; }

std::string Named(const std::string& key) { return "\"" + key + "\""; }

// One JSON object whose keys are checked off as they are read, so that the
// ones left over can be refused.
class Members {
  public:
    // `where` is the dotted path of this object in the document, empty for the root, and goes in
    // front of every key this object reports.
    Members(const JsonValue& object, std::string where)
        : object_(object), where_(std::move(where)) {}
    // The key is recorded as taken even when it is absent, so refuseOthers counts as unknown only
    // the keys never asked for; callers test the returned value with isUndefined for a missing
    // key.
    JsonValue take(const char* key) {
        taken_.emplace_back(key);
        return object_.member(key);
    }
    // For where_ "life.incomes[1]" and name "amount" this gives "life.incomes[1].amount"; at the
    // root it is the bare name.
    std::string key(const char* name) const { return where_.empty() ? name : where_ + "." + name; }
    // Must run after every take for this object, or a key still to be read would be refused; since
    // Refuse throws, only the first leftover key in member order is reported.
    void refuseOthers() const {
        for (const JsonValue::Member& member : object_.members()) {
            const std::string& name = member.first;
            if (std::find(taken_.begin(), taken_.end(), name) == taken_.end())
                Refuse("Unknown key " + Named(key(name.c_str())) + ".");
        }
    }

  private:
    JsonValue object_;
    std::string where_;
    std::vector<std::string> taken_;
};

const JsonValue& ObjectOf(const JsonValue& value, const std::string& key) {
    if (!value.isObject()) Refuse(Named(key) + " must be an object.");
    return value;
}

const std::vector<JsonValue>& ArrayOf(const JsonValue& value, const std::string& key) {
    if (!value.isArray()) Refuse(Named(key) + " must be a list.");
    return value.items();
}

std::string TextOf(const JsonValue& value, const std::string& key, std::size_t longest) {
    // The length limit is counted by textLength, in UTF-16 code units as LongestFieldText states,
    // not in bytes.
    if (!value.isText() || value.textLength() > longest)
        Refuse(Named(key) + " must be a text of at most " + std::to_string(longest) +
               " characters.");
    return value.toText();
}

std::int64_t WholeOf(const JsonValue& value, const std::string& key, std::int64_t least,
                     std::int64_t most) {
    const double number = value.toNumber();
    // A number counts as whole when truncating leaves it unchanged, so 3.5 is refused while 2e3
    // passes as 2000; the number read is used only when the value is a number.
    if (!value.isNumber() || std::trunc(number) != number || number < static_cast<double>(least) ||
        number > static_cast<double>(most))
        Refuse(Named(key) + " must be a whole number from " + std::to_string(least) + " to " +
               std::to_string(most) + ".");
    return static_cast<std::int64_t>(number);
}

double NumberOf(const JsonValue& value, const std::string& key, double least, double most) {
    const double number = value.toNumber();
    // Written as a negated range test so that a NaN, which fails every comparison, is refused as
    // well.
    if (!value.isNumber() || !(number >= least && number <= most))
        Refuse(Named(key) + " must be a number from " + JsonNumberText(least) + " to " +
               JsonNumberText(most) + ".");
    return number;
}

// A percent of the markets: in its range, with no more decimals than its
// box takes, so that the window shows and saves again the same number.
// The nearest double to d ÷ 10^k is the number a text of k decimals reads
// as, so a number has at most k decimals exactly when it is that quotient.
double MarketPercentOf(const JsonValue& value, const std::string& key, double least, double most) {
    const double number = value.toNumber();
    const double scale = std::pow(10.0, MarketPercentDecimals);
    if (!value.isNumber() || !(number >= least && number <= most) ||
        std::round(number * scale) / scale != number)
        Refuse(Named(key) + " must be a number from " + JsonNumberText(least) + " to " +
               JsonNumberText(most) + " with at most " + std::to_string(MarketPercentDecimals) +
               " decimals.");
    return number;
}

// A seed, 0 … MaxSeed: digits read as they are written, since a double
// holds whole numbers exactly only up to 2^53; a number written otherwise
// ("2e3") by its value.
std::uint64_t SeedOf(const JsonValue& value, const std::string& key) {
    const auto refuse = [&] {
        Refuse(Named(key) + " must be a whole number from 0 to " + std::to_string(MaxSeed) + ".");
    };
    if (!value.isNumber()) refuse();
    // numberText is the number as written in the document, so a seed of digits alone is built
    // digit by digit rather than through a double.
    const std::string& text = value.numberText();
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::uint64_t seed = 0;
        for (const char c : text) {
            const auto digit = static_cast<std::uint64_t>(c - '0');
            // The bound is tested before multiplying: seed × 10 + digit stays at most MaxSeed
            // exactly when seed ≤ (MaxSeed − digit) ÷ 10 in whole numbers. Were MaxSeed 99, "123"
            // would stop at digit 3, since (99 − 3) ÷ 10 = 9 is below 12.
            if (seed > (MaxSeed - digit) / 10) refuse();
            seed = seed * 10 + digit;
        }
        return seed;
    }
    // Any other spelling, such as an exponent, goes by its double value, which must be whole and
    // at most 2^53, where a double still holds every whole number.
    const double number = value.toNumber();
    if (std::trunc(number) != number || number < 0 || number > 0x1p53) refuse();
    return static_cast<std::uint64_t>(number);
}

Extended SumOf(const JsonValue& value, const std::string& key, bool signedSum) {
    // An unsigned sum (an income's amount, the spend, floor and ceiling) refuses negatives; a
    // signed one, a one-off sum's amount, may be below zero.
    if (!value.isNumber() || (!signedSum && value.toNumber() < 0))
        Refuse(Named(key) + (signedSum ? " must be a number." : " must be a number of 0 or more."));
    return ExtendedOfJson(value.toNumber());
}

// The value whose name in `names` `value` holds.
template <class T, std::size_t N>
T ChoiceOf(const JsonValue& value, const std::string& key, const NameTable<T, N>& names) {
    // A value that is not text, or a text that is none of the names, falls through to Refuse,
    // which never returns; the message lists every name in quotes.
    if (value.isText())
        if (const std::optional<T> named = ValueNamed(names, value.toText())) return *named;
    Refuse(Named(key) + " must be " + NameList(names, "\"") + ".");
}

// Reads `key` of `members` into `into` with `read` when it is there.
template <class T, class Read>
void Optional(Members& members, const char* key, T& into, Read read) {
    // A missing key leaves `into` at the default it already holds; a present one must pass `read`,
    // which refuses a bad value with the key's full path.
    const JsonValue value = members.take(key);
    if (!value.isUndefined()) into = read(value, members.key(key));
}

// As Optional, a null standing for no value.
template <class T, class Read>
void Nullable(Members& members, const char* key, std::optional<T>& into, Read read) {
    const JsonValue value = members.take(key);
    // A missing key and an explicit null both leave `into` as it was, so after reading the two
    // cannot be told apart.
    if (value.isUndefined() || value.isNull()) return;
    into = read(value, members.key(key));
}

// These factories bind bounds into a (value, key) reader, the form that Optional, Nullable and
// ListOf call; WholeIn narrows the checked whole number to int32.
auto WholeIn(std::int64_t least, std::int64_t most) {
    return [=](const JsonValue& value, const std::string& key) {
        return static_cast<std::int32_t>(WholeOf(value, key, least, most));
    };
}

auto MarketPercentIn(double least, double most) {
    return [=](const JsonValue& value, const std::string& key) {
        return MarketPercentOf(value, key, least, most);
    };
}

auto Sum(bool signedSum) {
    return [=](const JsonValue& value, const std::string& key) {
        return SumOf(value, key, signedSum);
    };
}

std::string ItemKey(const std::string& list, std::size_t k) {
    return list + "[" + std::to_string(k) + "]";
}

// A year of the plan: a whole number 1 … MaxPlanYear, or from version 2 on
// an age as a text, "a67", which needs the age now and is kept an age
// (`isAge`). `first` is the least year it may be.
auto YearIn(const std::optional<std::int32_t>& ageNow, std::int32_t first, bool& isAge) {
    // The lambda keeps references to ageNow and isAge, so both must outlive it; each reader here
    // is called at once inside Optional or Nullable. isAge is set first, so the writer later knows
    // to keep the age form.
    return [&ageNow, first, &isAge](const JsonValue& value, const std::string& key) {
        isAge = value.isText();
        if (!isAge) return static_cast<std::int32_t>(WholeOf(value, key, first, MaxPlanYear));
        const std::string& text = value.toText();
        // "a" and one to four digits, so stoi below always gets a short run of digits: "a67"
        // passes, while "a", "67a" and "a12345" do not.
        const bool digits =
            text.size() >= 2 && text.size() <= 5 && text[0] == 'a' &&
            std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits)
            Refuse(Named(key) + " must be a year from " + std::to_string(first) + " to " +
                   std::to_string(MaxPlanYear) + " or an age as a text (\"a67\"), not " +
                   Named(text) + ".");
        // An age becomes a year only against life.age, so that must already be read; LifeOf reads
        // age before the incomes and one-off sums for this reason.
        if (!ageNow)
            Refuse(Named(key) + " is the age " + Named(text) + ", which needs " +
                   Named("life.age") + ".");
        const std::int32_t year = YearOfAge(*ageNow, std::stoi(text.substr(1)));
        // The range is checked on the year after conversion, and the message restates it as ages
        // by adding the age now: with life.age 45 and a first year of 1 it begins at a46.
        if (year < first || year > MaxPlanYear)
            Refuse(Named(key) + " is the age " + Named(text) + ", which must lie from a" +
                   std::to_string(*ageNow + first) + " to a" +
                   std::to_string(*ageNow + MaxPlanYear) + " with " + Named("life.age") + " " +
                   std::to_string(*ageNow) + ".");
        return year;
    };
}

IncomeStream IncomeOf(const JsonValue& value, const std::string& key,
                      const std::optional<std::int32_t>& ageNow) {
    Members members(ObjectOf(value, key), key);
    IncomeStream stream;
    Optional(members, "name", stream.name,
             [](const JsonValue& v, const std::string& k) { return TextOf(v, k, MaxIncomeName); });
    Optional(members, "amount", stream.amountToday, Sum(false));
    // "from" is read before "to" because stream.firstYear is passed by value when YearIn is called
    // for "to", so an end year may not lie before the start just read; a missing or null "to"
    // leaves lastYear as it was.
    Optional(members, "from", stream.firstYear, YearIn(ageNow, 1, stream.firstIsAge));
    Nullable(members, "to", stream.lastYear, YearIn(ageNow, stream.firstYear, stream.lastIsAge));
    Optional(members, "indexed", stream.indexed, [](const JsonValue& v, const std::string& k) {
        if (!v.isBool()) Refuse(Named(k) + " must be true or false.");
        return v.toBool();
    });
    // Runs after all five takes, so any other key of an income is refused with its full path, such
    // as "life.incomes[0].amont".
    members.refuseOthers();
    return stream;
}

OneOffSum OneOffOf(const JsonValue& value, const std::string& key,
                   const std::optional<std::int32_t>& ageNow) {
    Members members(ObjectOf(value, key), key);
    OneOffSum sum;
    Optional(members, "amount", sum.amountToday, Sum(true));
    Optional(members, "year", sum.year, YearIn(ageNow, 1, sum.yearIsAge));
    members.refuseOthers();
    return sum;
}

template <class T, class Read>
std::vector<T> ListOf(Members& members, const char* key, Read read) {
    std::vector<T> items;
    const JsonValue value = members.take(key);
    // A missing list gives an empty vector; a present one must be an array, and each item is read
    // under its indexed key, such as "life.incomes[0]", so a fault names the exact item.
    if (value.isUndefined()) return items;
    const std::string name = members.key(key);
    const std::vector<JsonValue>& array = ArrayOf(value, name);
    for (std::size_t k = 0; k < array.size(); ++k)
        items.push_back(read(array[k], ItemKey(name, k)));
    return items;
}

LifePlan LifeOf(const JsonValue& value) {
    Members members(ObjectOf(value, "life"), "life");
    LifePlan life;
    Nullable(members, "age", life.ageNow, WholeIn(MinAgeNow, MaxAgeNow));
    Nullable(members, "until_age", life.untilAge, WholeIn(MinAgeNow + 1, MaxUntilAge));
    // until_age is checked against age right after both are read, before anything else of life.
    if (life.untilAge && !life.ageNow)
        Refuse(Named("life.until_age") + " needs " + Named("life.age") + ".");
    Optional(members, "saving_growth_percent", life.savingGrowth,
             [](const JsonValue& v, const std::string& k) {
                 // NumberOf checks the range on the double, but its result is dropped; the stored
                 // value is taken again from the JSON number as Extended and divided by 100 there,
                 // so 3 becomes 0.03.
                 NumberOf(v, k, MinSavingGrowth * 100, MaxSavingGrowth * 100);
                 return fp::div(ExtendedOfJson(v.toNumber()), 100);
             });
    Nullable(members, "spend", life.spendToday, Sum(false));
    Optional(members, "rule", life.rule, [](const JsonValue& v, const std::string& k) {
        return ChoiceOf(v, k, SpendingRuleNames);
    });
    Nullable(members, "floor", life.floorToday, Sum(false));
    Nullable(members, "ceiling", life.ceilingToday, Sum(false));
    Nullable(members, "expected_return_percent", life.expectedReturn,
             [](const JsonValue& v, const std::string& k) {
                 NumberOf(v, k, MinExpectedReturn * 100, MaxExpectedReturn * 100);
                 return fp::div(ExtendedOfJson(v.toNumber()), 100);
             });
    // withAge binds life by reference, so each income and one-off reader sees life.ageNow as read
    // above; this is why age must be read before the lists.
    const auto withAge = [&life](auto read) {
        return [&life, read](const JsonValue& v, const std::string& k) {
            return read(v, k, life.ageNow);
        };
    };
    life.incomes = ListOf<IncomeStream>(members, "incomes", withAge(IncomeOf));
    life.oneOffs = ListOf<OneOffSum>(members, "one_off_sums", withAge(OneOffOf));
    members.refuseOthers();
    try {
        // The checks above see one key at a time; CheckLifePlan judges the plan as a whole, and
        // its invalid_argument is turned into a Fault so its text reaches the user like every
        // other message.
        CheckLifePlan(life);
    } catch (const std::invalid_argument& e) {
        Refuse(Named("life") + ": " + e.what() + ".");
    }
    return life;
}

void ReadPlanFields(const JsonValue& value, PlanDocument& document) {
    // Unlike life, markets and solve, plan has no defaults: the object and each of its six texts
    // must be present.
    if (value.isUndefined()) Refuse(Named("plan") + " is missing.");
    Members members(ObjectOf(value, "plan"), "plan");
    for (std::size_t k = 0; k < document.fields.size(); ++k) {
        const char* name = plan_keys::Fields[k];
        const JsonValue field = members.take(name);
        if (field.isUndefined()) Refuse(Named(members.key(name)) + " is missing.");
        // The keys follow plan_keys::Fields in the order of AllEntries, so index k ties each key
        // to its entry field and that field's rule.
        document.fields[k] = TextOf(field, members.key(name), LongestFieldText);
        // Read whole before anything is typed: a text its field would not
        // take refuses the document here.
        if (!EntryTakes(AllEntries[k], document.fields[k])) {
            // The advice is appended after a colon only when NumberAdvice returns some; otherwise
            // the message ends with the quoted text.
            const bool whole = RuleOf(AllEntries[k]).parse == EntryRule::Parse::Integer;
            const std::string advice = NumberAdvice(document.fields[k], whole);
            Refuse(Named(members.key(name)) + " must be " +
                   (whole ? "a whole number" : "a number") + " as its field takes it, not " +
                   Named(document.fields[k]) + (advice.empty() ? "" : ": " + advice) + ".");
        }
    }
    members.refuseOthers();
}

void ReadMarkets(const JsonValue& value, PlanDocument& document) {
    Members members(ObjectOf(value, "markets"), "markets");
    // Every market key is optional and checked against its own bounds; the two percents also limit
    // their decimals, and the seed goes through SeedOf.
    Optional(members, "kind", document.markets, [](const JsonValue& v, const std::string& k) {
        return ChoiceOf(v, k, PlanMarketsNames);
    });
    Optional(members, "volatility_percent", document.volatilityPercent,
             MarketPercentIn(0, MaxVolatility * 100));
    Optional(members, "horizon", document.horizon, WholeIn(MinHorizon, MaxHorizon));
    Optional(members, "paths", document.paths, WholeIn(MinPaths, MaxPaths));
    Optional(members, "seed", document.seed, SeedOf);
    Optional(members, "stock_percent", document.stockPercent,
             MarketPercentIn(MinStockPercent, MaxStockPercent));
    members.refuseOthers();
}

void ReadSolve(const JsonValue& value, PlanDocument& document) {
    Members members(ObjectOf(value, "solve"), "solve");
    Optional(members, "quantity", document.solveFor, [](const JsonValue& v, const std::string& k) {
        return ChoiceOf(v, k, SolveForNames);
    });
    Optional(members, "success_percent", document.successPercent,
             WholeIn(MinSuccessPercent, MaxSuccessPercent));
    members.refuseOthers();
}

// "format" and "version": this is a plan document that this program reads;
// its version.
std::int64_t CheckFormat(Members& root) {
    // Format is checked before version, so JSON of some other kind is called not a plan document
    // rather than given a version message.
    const JsonValue format = root.take("format");
    if (format.toText() != PlanDocumentFormat)
        Refuse(std::string("This is not a plan document: its ") + Named("format") + " is not " +
               Named(PlanDocumentFormat) + ".");
    // The version must be a whole number from 1; an older one passes and is returned so that
    // ConvertOlderIncomes can bring its incomes up to this version.
    const std::int64_t version =
        WholeOf(root.take("version"), "version", 1, std::numeric_limits<std::int32_t>::max());
    if (version > PlanDocumentVersion)
        Refuse("The plan document has version " + std::to_string(version) +
               ", from a newer Nestora; this one reads version " +
               std::to_string(PlanDocumentVersion) + ".");
    return version;
}

PlanDocument DocumentOf(const JsonValue& object) {
    Members root(object, "");
    const std::int64_t version = CheckFormat(root);
    PlanDocument document;
    // Order matters: version first, then plan, then life before ConvertOlderIncomes, which needs
    // both the version and the incomes just read.
    ReadPlanFields(root.take("plan"), document);
    if (const JsonValue life = root.take("life"); !life.isUndefined()) document.life = LifeOf(life);
    ConvertOlderIncomes(document, version);
    // markets and solve may be left out; the document then keeps the defaults of its member
    // initialisers.
    if (const JsonValue markets = root.take("markets"); !markets.isUndefined())
        ReadMarkets(markets, document);
    if (const JsonValue solve = root.take("solve"); !solve.isUndefined())
        ReadSolve(solve, document);
    // Only once every known top-level key has been taken can the ones left be refused as unknown.
    root.refuseOthers();
    return document;
}

// The line of a byte offset, counted from 1.
std::int64_t LineOf(const std::string& bytes, std::int64_t offset) {
    const auto end = bytes.begin() +
                     std::clamp<std::int64_t>(offset, 0, static_cast<std::int64_t>(bytes.size()));
    return 1 + std::count(bytes.begin(), end, '\n');
}

}  // namespace

PlanDocumentRead PlanDocumentFromBytes(const std::string& bytes, const std::string& name) {
    PlanDocumentRead read;
    const JsonRead json = ReadJson(bytes);
    // A parse failure and a top-level value that is not an object both report the line of
    // json.offset; only the parse failure brings a reason from the parser.
    if (!json.value || !json.value->isObject()) {
        const std::string why = json.value ? "it holds no JSON object" : json.error;
        read.error = name + ", line " +
                     std::to_string(LineOf(bytes, static_cast<std::int64_t>(json.offset))) +
                     ": This is not a plan document: " + why + ".";
        return read;
    }
    // Which of two values was meant is not for the reader to guess.
    if (!json.repeatedKey.empty()) {
        read.error = name + ", line " +
                     std::to_string(LineOf(bytes, static_cast<std::int64_t>(json.repeatedOffset))) +
                     ": " + Named(json.repeatedKey) + " is given more than once.";
        return read;
    }
    try {
        // Only Fault is caught here: each check in DocumentOf throws one, and its text gets the
        // file's name in front.
        read.document = DocumentOf(*json.value);
    } catch (const Fault& fault) {
        read.error = name + ": " + fault.text;
    }
    return read;
}

}  // namespace nestora
