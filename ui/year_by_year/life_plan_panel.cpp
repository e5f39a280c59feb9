// SPDX-License-Identifier: MIT
#include "ui/year_by_year/life_plan_panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "ui/year_by_year/life_plan_settings.h"
#include "ui/year_by_year/life_plan_tables.h"
#include "ui/year_by_year/wrapped_label.h"

namespace nestora {

namespace {

// "A&ge now [  ]": the label carries the mnemonic, the box its name and its
// one line of explanation.
QLineEdit* AddInput(QHBoxLayout& row, const QString& label, const QString& after,
                    const QString& tip, int characters) {
    auto* box = new QLineEdit;
    auto* before = new QLabel(label);
    before->setBuddy(box);
    // The accessible name drops the '&' mnemonic marker and adds the unit, so "Savings gro&w by"
    // with "% a year" is read out as "Savings grow by % a year".
    box->setAccessibleName(QString(label).remove('&') + (after.isEmpty() ? "" : " " + after));
    box->setToolTip(tip);
    box->setAccessibleDescription(tip);
    // The box is as wide as `characters` zero digits plus 16 pixels. A three-digit age box is
    // three '0' advances plus 16.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance('0') * characters + 16);
    box->setMaxLength(MaxLifePlanText);
    row.addWidget(before);
    row.addWidget(box);
    // The unit label is added only when there is one, and 6 pixels of space follow each input.
    if (!after.isEmpty()) row.addWidget(new QLabel(after));
    row.addSpacing(6);
    return box;
}

// Amounts are rounded to whole units and grouped by the user's locale, so 123456.7 shows as
// "123,457" in an English locale.
QString Amount(Extended value) { return QLocale().toString(fp::toDouble(value), 'f', 0); }

// A table as tall as its header and two rows; more scroll.
void TwoRowsTall(QTableWidget& table) {
    // The height is the header, plus two default row heights, plus the frame on both sides. With a
    // 24-pixel header, 30-pixel rows and a 1-pixel frame, that is 24 + 60 + 2 = 86.
    const int rows = table.verticalHeader()->defaultSectionSize() * 2;
    table.setFixedHeight(table.horizontalHeader()->sizeHint().height() + rows +
                         2 * table.frameWidth());
}

}  // namespace

// Every widget is made and laid out first, then the saved settings are loaded, and only then are
// the signals connected, so that loading marks nothing as changed.
LifePlanPanel::LifePlanPanel(char decimalSeparator, QWidget* parent)
    : QWidget(parent),
      separator_(decimalSeparator),
      open_(new QToolButton),
      summary_(new WrappedLabel),
      body_(new QWidget),
      warning_(new WrappedLabel) {
    setObjectName("LifePlan");
    open_->setObjectName("LifePlanOpen");
    open_->setText("&Your plan");
    // The button's checked state is the open state; setOpen keeps the arrow, body, inputs and
    // summary in step with it.
    open_->setCheckable(true);
    open_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    open_->setAutoRaise(true);
    open_->setAccessibleName("Your plan");
    open_->setToolTip(
        "Shows or hides your age, growing savings, other income, what you spend, "
        "one-off sums and the spending rule");
    summary_->setObjectName("LifePlanSummary");
    warning_->setObjectName("LifePlanWarning");
    // The warning stays hidden until read finds a plan it cannot accept.
    warning_->setStyleSheet("color: #b00020; font-weight: bold;");
    warning_->hide();

    // Open, the inputs stand beside the button where the summary stood
    // closed; the rule's text and the tables go under them.
    makeUntilAge();
    // makeInputs creates ruleText_, which the body layout adds next; calling it later would add a
    // null widget.
    inputs_ = makeInputs();
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(2);
    bodyLayout->addWidget(ruleText_);
    // makeTables also creates the floor, ceiling and expected-return boxes through makeHeld, so
    // every input exists before setTexts fills them.
    bodyLayout->addWidget(makeTables());

    auto* head = new QHBoxLayout;
    head->addWidget(open_);
    head->addWidget(summary_, 1);
    // The summary and the inputs share the head row with equal stretch. setOpen shows only one of
    // them at a time.
    head->addWidget(inputs_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(head);
    layout->addWidget(body_);
    layout->addWidget(warning_);

    // setTexts runs read while body_ has not been hidden yet, so the summary is cleared there.
    // setOpen then sets the real state and rebuilds the summary.
    const LifePlanSettings settings = LoadLifePlanSettings();
    setTexts(settings.texts);
    setOpen(settings.open);
    // setTexts ends in read, which starts the delayed save; stopping it keeps loading from writing
    // back the settings it has just read.
    remember_.cancel();  // nothing typed yet
    // This is connected after setOpen, so the toggled signal sent while loading does not count as
    // a change. A user's click calls setOpen with the state the button already has, so setChecked
    // sends no second signal.
    connect(open_, &QToolButton::toggled, this, [this](bool open) {
        setOpen(open);
        remember_.changed();
    });
    // textEdited comes from typing only, not from setText, so setTexts reaches read once, at its
    // end.
    for (QLineEdit* box : {age_, until_, growth_, spend_, floor_, ceiling_, expected_})
        connect(box, &QLineEdit::textEdited, this, &LifePlanPanel::read);
    // A change of index also arrives from setCurrentIndex in setTexts; filling_ makes read return
    // early then.
    connect(rule_, &QComboBox::currentIndexChanged, this, &LifePlanPanel::read);
    connect(incomes_, &EditTable::edited, this, &LifePlanPanel::read);
    connect(oneOffs_, &EditTable::edited, this, &LifePlanPanel::read);
    // A new income is named "Pension", pays 0 and is indexed. It starts at age 67 when an age now
    // is given, else in year 1, because an age needs Age now.
    connect(incomes_, &EditTable::addAsked, this, [this] {
        incomes_->addRow({"Pension", "0", age_->text().isEmpty() ? "1" : "a67", "", "1"});
    });
    // A new one-off sum is 0 in year 1.
    connect(oneOffs_, &EditTable::addAsked, this, [this] { oneOffs_->addRow({"0", "1"}); });
}

LifePlanPanel::~LifePlanPanel() = default;

QWidget* LifePlanPanel::makeInputs() {
    auto* inputs = new QWidget;
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    age_ = AddInput(*row, "A&ge now", "",
                    QString("Your age today (%1 to %2), so that each year shows your age and its "
                            "calendar year; empty leaves ages out")
                        .arg(MinAgeNow)
                        .arg(MaxAgeNow),
                    3);
    age_->setObjectName("AgeNow");
    growth_ = AddInput(*row, "Savings gro&w by", "% a year",
                       QString("How much your yearly saving grows each year, as with your pay "
                               "(%1 to %2 %); 0 keeps it the same")
                           .arg(std::lround(MinSavingGrowth * 100))
                           .arg(std::lround(MaxSavingGrowth * 100)),
                       4);
    growth_->setObjectName("SavingGrowth");
    spend_ = AddInput(*row, "You sp&end", "a year",
                      "What you spend a year in retirement in today's money, other income "
                      "included; empty: savings pay the main window's draw",
                      9);
    spend_->setObjectName("SpendToday");
    rule_ = new QComboBox;
    rule_->setObjectName("SpendingRule");
    // As wide as "guardrails", so that the row fits beside the main window on
    // a small screen: a longer name is cut short in the closed box, whole in
    // its list, and the text under the inputs names the rule chosen.
    rule_->addItem(SpendingRuleName(SpendingRule::Guardrails));
    // The width is fixed from the size hint while the list holds only the guardrails name. The
    // list is then emptied and filled with every rule.
    rule_->setMaximumWidth(rule_->sizeHint().width());
    rule_->clear();
    // Each item's data is the rule's number: texts reads it back, and setTexts finds the item by
    // it.
    for (const auto& [rule, name] : SpendingRuleNames) rule_->addItem(name, static_cast<int>(rule));
    // The open list is as wide as its longest name plus 24 pixels, so no name in it is cut.
    rule_->view()->setMinimumWidth(rule_->view()->sizeHintForColumn(0) + 24);
    auto* ruleLabel = new QLabel("R&ule");
    ruleLabel->setBuddy(rule_);
    rule_->setAccessibleName("Spending rule");
    rule_->setToolTip("How savings pay in retirement: the rule is written out below");
    row->addWidget(ruleLabel);
    row->addWidget(rule_);
    row->addStretch(1);
    // The rule's text is made here but placed in the body by the constructor, under the tables'
    // row.
    ruleText_ = new WrappedLabel;
    ruleText_->setObjectName("SpendingRuleText");
    row->setContentsMargins(0, 0, 0, 0);
    inputs->setLayout(row);
    return inputs;
}

// What the rules but fixed hold the spending within, and vpw's expected
// return, one above the other beside the tables, so that they take no
// height of their own.
QWidget* LifePlanPanel::makeHeld() {
    auto* held = new QWidget;
    auto* column = new QVBoxLayout(held);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Each call adds one more row under the last in the column.
    const auto line = [column] {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        column->addLayout(row);
        return row;
    };
    QHBoxLayout* row = line();
    floor_ = AddInput(*row, "Flo&or", "a year",
                      "Every rule but fixed: what you spend a year in today's money, other income "
                      "included, is held at this or more while the savings can pay; empty: no "
                      "floor",
                      7);
    floor_->setObjectName("SpendFloor");
    row->addStretch(1);
    row = line();
    ceiling_ = AddInput(*row, "Ce&iling", "a year",
                        "Every rule but fixed: what you spend a year in today's money, other "
                        "income included, is held at this or less; empty: no ceiling",
                        7);
    ceiling_->setObjectName("SpendCeiling");
    row->addStretch(1);
    // Only vpw has an expected return: shown for it alone.
    expectedPart_ = new QWidget;
    row = new QHBoxLayout(expectedPart_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    column->addWidget(expectedPart_);
    expected_ = AddInput(*row, "VPW e&xpects", "% real",
                         QString("VPW: the real return a year (%1 to %2 %) the savings are paid "
                                 "out at; empty: the return less inflation, in history the stock "
                                 "share's average over the data's years")
                             .arg(std::lround(MinExpectedReturn * 100))
                             .arg(std::lround(MaxExpectedReturn * 100)),
                         4);
    expected_->setObjectName("ExpectedReturn");
    row->addStretch(1);
    // The stretch keeps the rows at the top when the tables beside them are taller.
    column->addStretch(1);
    return held;
}

// Plan until age stands beside "Plan for", whose years it sets; it is read
// with the rest of Your plan.
void LifePlanPanel::makeUntilAge() {
    until_ = new QLineEdit;
    until_->setObjectName("UntilAge");
    untilLabel_ = new QLabel("or unti&l age");
    untilLabel_->setBuddy(until_);
    const QString tip = QString(
                            "Plan until age: the age the plan runs until (after your age now, "
                            "at most %1). The table, the markets and the solver end there, in "
                            "place of the years of retirement beside it. Needs Your plan's "
                            "Age now")
                            .arg(MaxUntilAge);
    until_->setAccessibleName("Plan until age");
    until_->setToolTip(tip);
    until_->setAccessibleDescription(tip);
    // The box is three digits wide, like Age now.
    until_->setMaximumWidth(until_->fontMetrics().horizontalAdvance('0') * 3 + 16);
    until_->setMaxLength(MaxLifePlanText);
}

QWidget* LifePlanPanel::makeTables() {
    const QString when = "a year as the table counts it (1 = the first year) or an age (a67)";
    incomes_ = new EditTable(
        "Other income in retirement", {"Other income", "A year", "From", "To", "Indexed"},
        {"What the income is, for you to recognise it", "What it pays a year, in today's money",
         "The first year it is paid: " + when, "The last year it is paid, empty: to the end",
         "Ticked, it keeps pace with inflation; not ticked, it stays the "
         "same sum in money of its years"},
        4, static_cast<int>(MaxIncomes), MaxLifePlanText);
    incomes_->setObjectName("Incomes");
    oneOffs_ = new EditTable("One-off sums", {"One-off sum", "Year or age"},
                             {"A sum in today's money added at the end of its year (a house "
                              "sale), or taken when negative (a new roof)",
                              "Its year: " + when},
                             -1, static_cast<int>(MaxOneOffs), MaxLifePlanText);
    oneOffs_->setObjectName("OneOffs");
    for (EditTable* table : {incomes_, oneOffs_}) TwoRowsTall(table->table());
    auto* tables = new QWidget;
    auto* layout = new QHBoxLayout(tables);
    layout->setContentsMargins(0, 0, 0, 0);
    // Incomes take three parts of the width to the one-off sums' two. The held column keeps its
    // own size.
    layout->addWidget(incomes_, 3);
    layout->addWidget(oneOffs_, 2);
    layout->addWidget(makeHeld());
    return tables;
}

// The problem is the warning's text, empty when the last reading was sound.
QString LifePlanPanel::problem() const { return warning_->text(); }

LifePlanTexts LifePlanPanel::texts() const {
    LifePlanTexts texts;
    texts.age = age_->text().toStdString();
    texts.untilAge = until_->text().toStdString();
    texts.growth = growth_->text().toStdString();
    texts.spend = spend_->text().toStdString();
    texts.rule = static_cast<SpendingRule>(rule_->currentData().toInt());
    texts.floor = floor_->text().toStdString();
    texts.ceiling = ceiling_->text().toStdString();
    texts.expected = expected_->text().toStdString();
    texts.incomes = IncomesOf(incomes_->rows());
    texts.oneOffs = OneOffsOf(oneOffs_->rows());
    return texts;
}

// While filling_ is set, signals that reach read do nothing beyond enabling the until-age box. One
// read follows, with every input in place.
void LifePlanPanel::setTexts(const LifePlanTexts& texts) {
    filling_ = true;
    age_->setText(QString::fromStdString(texts.age));
    until_->setText(QString::fromStdString(texts.untilAge));
    growth_->setText(QString::fromStdString(texts.growth));
    spend_->setText(QString::fromStdString(texts.spend));
    // A rule not in the list gives index -1, leaving no item chosen.
    rule_->setCurrentIndex(rule_->findData(static_cast<int>(texts.rule)));
    floor_->setText(QString::fromStdString(texts.floor));
    ceiling_->setText(QString::fromStdString(texts.ceiling));
    expected_->setText(QString::fromStdString(texts.expected));
    incomes_->setRows(IncomeRows(texts.incomes));
    oneOffs_->setRows(OneOffRows(texts.oneOffs));
    filling_ = false;
    read();
}

void LifePlanPanel::setLifePlan(const LifePlan& life) {
    // The plan is turned into texts with the panel's decimal separator, so its numbers read back
    // as they were typed.
    setTexts(TextsOfLifePlan(life, separator_));
}

// isHidden is used rather than isVisible, so the answer holds before the panel itself is on
// screen.
bool LifePlanPanel::isOpen() const { return !body_->isHidden(); }

void LifePlanPanel::setOpen(bool open) {
    open_->setChecked(open);
    open_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    body_->setVisible(open);
    inputs_->setVisible(open);
    summary_->setVisible(!open);
    showSummary();
}

// Reads every input; a sound plan replaces the one shown.
void LifePlanPanel::enableUntilAge() { until_->setEnabled(!age_->text().trimmed().isEmpty()); }

void LifePlanPanel::read() {
    // This runs before the filling_ check, so the box follows Age now even while setTexts fills
    // the inputs.
    enableUntilAge();
    if (filling_) return;
    const LifePlanTexts typed = texts();
    const LifePlanReading reading = ReadLifePlanTexts(typed, separator_);
    ruleText_->setText(QString::fromStdString(SpendingRuleText(typed.rule)));
    floor_->setEnabled(TakesFloor(typed.rule));
    ceiling_->setEnabled(TakesFloor(typed.rule));
    expectedPart_->setVisible(typed.rule == SpendingRule::Vpw);
    // The inputs are marked for saving even when they do not read as a sound plan, so a half-typed
    // value is kept.
    remember_.changed();
    // On a problem, the rule's text and the enabled boxes still follow the inputs. life_, the
    // summary and the table keep the last sound plan, and changed is not emitted.
    if (!reading.problem.empty()) {
        warning_->setText(QString::fromStdString(reading.problem) +
                          " Until it is mended the table follows your plan as it was before.");
        warning_->show();
        return;
    }
    warning_->clear();
    warning_->hide();
    // Only a sound reading reaches life_, and only then do the summary and listeners see it.
    life_ = reading.life;
    showSummary();
    emit changed();
}

QString LifePlanPanel::summary() const { return summary_->text(); }

// The summary describes life_, the last sound plan, not what the boxes hold now.
void LifePlanPanel::showSummary() {
    if (isOpen()) {
        summary_->clear();
        return;
    }
    QStringList parts;
    if (life_.ageNow) parts << QString("age %1").arg(*life_.ageNow);
    if (life_.untilAge) parts << QString("until age %1").arg(*life_.untilAge);
    // The growth is held as a fraction and shown as a percentage, so 0.02 reads "2".
    if (life_.savingGrowth != 0)
        parts << QString("savings grow %1 % a year")
                     .arg(QLocale().toString(fp::toDouble(life_.savingGrowth) * 100));
    if (life_.spendToday) parts << "you spend " + Amount(*life_.spendToday) + " a year";
    if (!life_.incomes.empty())
        parts << (life_.incomes.size() == 1
                      ? QString("1 other income")
                      : QString("%1 other incomes").arg(life_.incomes.size()));
    if (!life_.oneOffs.empty())
        parts << (life_.oneOffs.size() == 1 ? QString("1 one-off sum")
                                            : QString("%1 one-off sums").arg(life_.oneOffs.size()));
    // The fixed rule is left out of the summary.
    if (life_.rule != SpendingRule::Fixed) parts << QString(SpendingRuleName(life_.rule)) + " rule";
    // The floor and ceiling are named only for rules that take them, even when a value was typed
    // under another rule.
    if (TakesFloor(life_.rule) && life_.floorToday)
        parts << "spending at least " + Amount(*life_.floorToday);
    if (TakesFloor(life_.rule) && life_.ceilingToday)
        parts << "at most " + Amount(*life_.ceilingToday);
    // With nothing beyond the defaults, the closed panel invites the user to open it.
    summary_->setText(parts.isEmpty() ? "The six values alone: open to add your age, other "
                                        "income, what you spend and one-off sums."
                                      : parts.join(", ") + ".");
}

// This saves the boxes' texts as typed, sound or not, with whether the panel is open.
void LifePlanPanel::remember() { SaveLifePlanSettings({.texts = texts(), .open = isOpen()}); }

}  // namespace nestora
