// SPDX-License-Identifier: MIT
#include "ui/year_by_year/life_plan_settings.h"

#include <QSettings>
#include <QString>
#include <algorithm>

#include "ui/year_by_year/year_by_year_settings.h"

namespace nestora {

namespace {

// Texts no longer than an input takes, so that the file stays small
// enough to be read back whatever it was given.
std::string Text(const QSettings& store, const char* key, const std::string& fallback = {}) {
    // A key that was never written gives `fallback`, but a stored empty text stays empty; a stored
    // value is cut to MaxLifePlanText before it becomes a std::string.
    const QVariant value = store.value(key);
    return value.isValid() ? value.toString().left(MaxLifePlanText).toStdString() : fallback;
}

void Put(QSettings& store, const char* key, const std::string& text) {
    // The text is cut on writing as well, so a save never holds more than a load would keep.
    store.setValue(key, QString::fromStdString(text).left(MaxLifePlanText));
}

// The count is capped while still a size_t and only then narrowed to int for QSettings' array
// calls, so a huge count cannot overflow the cast.
int Rows(std::size_t rows, std::size_t most) { return static_cast<int>(std::min(rows, most)); }

}  // namespace

LifePlanSettings LoadLifePlanSettings() {
    LifePlanSettings settings;
    // A refused file gives the default-built settings, with `open` false, and the file is not
    // opened at all.
    if (!YearByYearSettingsRefusal().isEmpty()) return settings;
    // It uses the same organisation, application, format and scope as the save, so both reach the
    // same file.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "nestora", "year-by-year");
    store.beginGroup("plan");
    LifePlanTexts& texts = settings.texts;
    settings.open = store.value("open", false).toBool();
    texts.age = Text(store, "age");
    texts.untilAge = Text(store, "until");
    texts.growth = Text(store, "growth");
    texts.spend = Text(store, "spend");
    // An unknown or missing rule name falls back to Fixed instead of failing the load.
    texts.rule = SpendingRuleNamed(Text(store, "rule")).value_or(SpendingRule::Fixed);
    texts.floor = Text(store, "floor");
    texts.ceiling = Text(store, "ceiling");
    texts.expected = Text(store, "expected");
    // beginReadArray gives the stored row count, and only the first MaxIncomes rows are read. A
    // file listing more rows than that still loads, with the extra rows ignored.
    const int incomes = Rows(static_cast<std::size_t>(store.beginReadArray("incomes")), MaxIncomes);
    for (int k = 0; k < incomes; ++k) {
        store.setArrayIndex(k);
        // A missing "from" reads as "1" and a missing "indexed" as true. The other fields read as
        // empty text.
        texts.incomes.push_back({.name = Text(store, "name"),
                                 .amount = Text(store, "amount"),
                                 .from = Text(store, "from", "1"),
                                 .to = Text(store, "to"),
                                 .indexed = store.value("indexed", true).toBool()});
    }
    store.endArray();
    const int oneOffs = Rows(static_cast<std::size_t>(store.beginReadArray("oneoffs")), MaxOneOffs);
    for (int k = 0; k < oneOffs; ++k) {
        store.setArrayIndex(k);
        // A missing "at" reads as "1", the same fallback as an income's "from".
        texts.oneOffs.push_back({.amount = Text(store, "amount"), .at = Text(store, "at", "1")});
    }
    store.endArray();
    return settings;
}

bool SaveLifePlanSettings(const LifePlanSettings& settings) {
    if (!YearByYearSettingsRefusal().isEmpty()) return false;
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "nestora", "year-by-year");
    // Removing the whole group first clears keys and array entries from an earlier save. Without
    // it, a shorter incomes list would leave stale rows behind that a later load could read back.
    store.remove("plan");
    store.beginGroup("plan");
    const LifePlanTexts& texts = settings.texts;
    store.setValue("open", settings.open);
    Put(store, "age", texts.age);
    Put(store, "until", texts.untilAge);
    Put(store, "growth", texts.growth);
    Put(store, "spend", texts.spend);
    Put(store, "rule", SpendingRuleName(texts.rule));
    Put(store, "floor", texts.floor);
    Put(store, "ceiling", texts.ceiling);
    Put(store, "expected", texts.expected);
    const int incomes = Rows(texts.incomes.size(), MaxIncomes);
    // The array is written with the capped count, so at most MaxIncomes rows are stored, matching
    // what the load reads.
    store.beginWriteArray("incomes", incomes);
    for (std::size_t k = 0; k < static_cast<std::size_t>(incomes); ++k) {
        store.setArrayIndex(static_cast<int>(k));
        const IncomeTexts& income = texts.incomes[k];
        Put(store, "name", income.name);
        Put(store, "amount", income.amount);
        Put(store, "from", income.from);
        Put(store, "to", income.to);
        store.setValue("indexed", income.indexed);
    }
    store.endArray();
    const int oneOffs = Rows(texts.oneOffs.size(), MaxOneOffs);
    store.beginWriteArray("oneoffs", oneOffs);
    for (std::size_t k = 0; k < static_cast<std::size_t>(oneOffs); ++k) {
        store.setArrayIndex(static_cast<int>(k));
        Put(store, "amount", texts.oneOffs[k].amount);
        Put(store, "at", texts.oneOffs[k].at);
    }
    store.endArray();
    store.endGroup();
    // sync writes to the file now, so status() can report a failure. The result is true only with
    // NoError.
    store.sync();
    return store.status() == QSettings::NoError;
}

}  // namespace nestora
