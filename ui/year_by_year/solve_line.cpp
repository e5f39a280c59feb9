// SPDX-License-Identifier: MIT
#include "ui/year_by_year/solve_line.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <utility>

#include "projection/catch_point.h"
#include "texts/solve_note.h"
#include "ui/year_by_year/percent_box.h"
#include "ui/year_by_year/simulation_panel.h"
#include "ui/year_by_year/wrapped_label.h"
#include "ui/year_by_year/year_by_year_settings.h"

namespace nestora {

namespace {

QLabel* Buddied(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

SolveLine::SolveLine(Planner& planner, const SimulationPanel& markets, QLineEdit* spending,
                     Desktop& desktop, std::string title, QWidget* parent)
    : QWidget(parent),
      planner_(planner),
      markets_(markets),
      spending_(spending),
      desktop_(desktop),
      title_(std::move(title)) {
    setObjectName("Solve");
    makeRow();
    followMarkets();
    updateApply();
}

// "Solve for [draw ▾] so that [90] % of markets last 30 years", the
// sentence, Apply.
void SolveLine::makeRow() {
    const YearByYearSettings settings = LoadYearByYearSettings();
    quantity_ = new QComboBox;
    quantity_->setObjectName("SolveFor");
    quantity_->setAccessibleName("Solve for");
    for (const auto& [quantity, name] : SolveForNames) {
        quantity_->addItem(name, static_cast<int>(quantity));
        if (quantity == settings.solveFor) quantity_->setCurrentIndex(quantity_->count() - 1);
    }
    success_ = new QSpinBox;
    success_->setObjectName("SuccessLevel");
    success_->setRange(MinSuccessPercent, MaxSuccessPercent);
    success_->setValue(settings.successPercent);
    horizon_ = new QLabel;
    horizon_->setObjectName("SolveHorizon");
    // Alt+F reaches the box from the keyboard; Tab goes on to Apply.
    horizon_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    horizon_->setToolTip("The years of retirement to plan for: Plan for, above (Alt+F)");
    sentence_ = new WrappedLabel;
    sentence_->setObjectName("SolveSentence");
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    apply_ = new QPushButton("&Apply");
    apply_->setObjectName("ApplySolved");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Buddied("S&olve for", quantity_));
    row->addWidget(quantity_);
    row->addWidget(Buddied("so t&hat", success_));
    row->addWidget(success_);
    row->addWidget(horizon_);
    row->addSpacing(12);
    row->addWidget(sentence_, 1);
    row->addWidget(apply_);

    connect(quantity_, &QComboBox::currentIndexChanged, this, &SolveLine::inputsChanged);
    connect(success_, &QSpinBox::valueChanged, this, &SolveLine::inputsChanged);
    connect(apply_, &QPushButton::clicked, this, &SolveLine::apply);
    // The horizon's link leads to the box that sets it.
    connect(horizon_, &QLabel::linkActivated, this,
            [this] { markets_.horizonBox().setFocus(Qt::OtherFocusReason); });
}

// The markets and the horizon are the panel's: a change there is a change here.
void SolveLine::followMarkets() {
    connect(&markets_.marketsBox(), &QComboBox::currentIndexChanged, this,
            &SolveLine::inputsChanged);
    for (PercentBox* box : {&markets_.stocksBox(), &markets_.volatilityBox()})
        connect(box, &PercentBox::valueChanged, this, &SolveLine::inputsChanged);
    connect(&markets_.horizonBox(), &QSpinBox::valueChanged, this, &SolveLine::inputsChanged);
    showHorizon();
}

SolveLine::~SolveLine() = default;

void SolveLine::setQuestion(SolveFor quantity, int successPercent) {
    {
        const QSignalBlocker quiet(quantity_), still(success_);
        quantity_->setCurrentIndex(quantity_->findData(static_cast<int>(quantity)));
        success_->setValue(successPercent);
    }
    // Asked again whatever changed: a plan document puts its markets in the
    // panel without a word to this line, so the question is of them now.
    remember_.changed();
    inputsChanged();
}

SolveFor SolveLine::quantity() const {
    return static_cast<SolveFor>(quantity_->currentData().toInt());
}

SolveOptions SolveLine::options() const {
    SolveOptions options;
    options.successPercent = success_->value();
    options.simulation = markets_.options();
    if (markets_.historyChosen()) return OnHistory(options, markets_.historyOptions());
    return options;
}

QString SolveLine::sentence() const { return sentence_->text(); }

bool SolveLine::running() const { return plan_.has_value() && answered_ != worker_.latestTicket(); }

void SolveLine::setPlan(const Plan& plan, const LifePlan& life) {
    plan_ = plan;
    life_ = life;
    showHorizon();
    submit();
}

void SolveLine::planFaulted() {
    plan_.reset();
    solution_.reset();
    sentence_->setText("The plan has no answer, so there is nothing to solve.");
    updateApply();
    emit solved();
}

void SolveLine::inputsChanged() {
    showHorizon();
    if (sender() == quantity_ || sender() == success_) remember_.changed();
    RunCaught(desktop_, title_, [&] { submit(); });
}

void SolveLine::showHorizon() {
    const int years = options().simulation.horizon;
    const QString markets = markets_.historyChosen() ? "stretches" : "markets";
    // With Plan until age the markets last until that age.
    const QString until = life_.untilAge ? QString("until age %1").arg(*life_.untilAge)
                                         : QString("%1 years").arg(years);
    horizon_->setText(QString("% of %1 last <a href=\"#horizon\">%2</a>").arg(markets).arg(until));
    success_->setAccessibleName(
        QString("Success level: percent of %1 that last %2").arg(markets).arg(until));
    // With returns that do not vary the one market lasts or it does not.
    const bool fixed = !markets_.historyChosen() && markets_.options().volatility == 0;
    success_->setEnabled(!fixed);
    success_->setToolTip(fixed ? "Returns do not vary: the savings last the horizon or they do not"
                               : "");
}

// The solve runs on the worker's thread; its answer is handed to this
// thread, where it is dropped unless it is for the latest plan and inputs.
// A line already gone takes its queued answers with it.
void SolveLine::submit() {
    if (!plan_) return;
    QPointer<SolveLine> self(this);
    SolveOptions stoppable = options();
    stoppable.simulation.stop = &worker_.stopping();  // closing ends the solve between markets
    worker_.submit([self, this, plan = *plan_, life = life_, quantity = quantity(),
                    options = stoppable](std::uint64_t ticket) {
        Outcome outcome;
        outcome.ticket = ticket;
        outcome.error =
            ErrorOf([&] { outcome.solution = Solve(plan, life, quantity, options); }).value_or("");
        if (!worker_.isLatest(ticket) || worker_.stopping()) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, outcome] {
                if (self) self->answer(outcome);
            },
            Qt::QueuedConnection);
    });
    // No answer of an earlier plan or question stays in sight or in reach.
    solution_.reset();
    sentence_->setText("Solving…");
    updateApply();
}

void SolveLine::answer(const Outcome& outcome) {
    if (outcome.ticket != worker_.latestTicket()) return;  // a newer solve is on its way
    if (!plan_) return;                                    // the plan faulted meanwhile
    answered_ = outcome.ticket;
    solution_ = outcome.solution;
    if (solution_) {
        const QLocale locale;
        sentence_->setText(QString::fromStdString(SolveSentence(
            *solution_,
            [&](std::int64_t n) {
                return locale.toString(static_cast<qlonglong>(n)).toStdString();
            },
            planner_.decimalSeparator())));
    } else {
        sentence_->setText(QString::fromStdString(ErrorBoxText(outcome.error)));
    }
    updateApply();
    emit solved();
}

std::optional<Entry> SolveLine::target() const {
    switch (quantity()) {
        case SolveFor::Draw:
            return Entry::Edit8;
        case SolveFor::Retire:
            return Entry::Edit11;
        case SolveFor::Saving:
            return Entry::Edit2;
        case SolveFor::Spend:
            break;
    }
    return std::nullopt;
}

QString SolveLine::targetText() const {
    if (const std::optional<Entry> field = target())
        return QString::fromStdString(planner_.entryField(*field).text());
    return spending_ != nullptr ? spending_->text() : QString();
}

// On for an answer of the latest plan that some value reaches and that its
// inputs do not already hold: the answer's field, and Your plan's spending
// when the answer holds a spending the plan did not have.
void SolveLine::updateApply() {
    const bool needsSpending = !target() || (solution_ && solution_->holdsNewSpending);
    const bool hasInput = !needsSpending || spending_ != nullptr;
    apply_->setToolTip(!hasInput   ? "There is no spending input to put this answer into"
                       : !target() ? "Put the answer into Your plan's spending"
                       : needsSpending
                           ? "Put the answer into the main window's field and the spending it "
                             "holds into Your plan's spending"
                           : "Put the answer into the main window's field");
    const bool ready = hasInput && solution_ && solution_->found && !solution_->moot &&
                       !running() && solution_->quantity == quantity();
    if (!ready) {
        apply_->setEnabled(false);
        return;
    }
    const bool held = targetText() == QString::fromStdString(
                                          SolvedValueText(*solution_, planner_.decimalSeparator()));
    const bool spent = !solution_->holdsNewSpending ||
                       spending_->text() == QString::fromStdString(HeldSpendingText(*solution_));
    apply_->setEnabled(!held || !spent);
}

// Typed over the whole text: the spending input reads what is typed, not
// what code sets.
void SolveLine::typeSpending(const std::string& text) {
    spending_->selectAll();
    spending_->insert(QString::fromStdString(text));
}

void SolveLine::apply() {
    if (!apply_->isEnabled()) return;
    // Both texts are taken before either is typed: each typing is a new plan
    // and a new solve, which drops this answer.
    const Solution solution = *solution_;
    const std::string text = SolvedValueText(solution, planner_.decimalSeparator());
    if (const std::optional<Entry> field = target()) {
        // The spending first: the plan never holds the answer without it.
        if (solution.holdsNewSpending) typeSpending(HeldSpendingText(solution));
        // The field's change runs its handler, a catch point of its own.
        RunCaught(desktop_, title_, [&] { planner_.entryField(*field).setText(text); });
    } else {
        typeSpending(text);
    }
    updateApply();
}

void SolveLine::remember() {
    YearByYearSettings settings = LoadYearByYearSettings();
    settings.solveFor = quantity();
    settings.successPercent = success_->value();
    SaveYearByYearSettings(settings);
}

}  // namespace nestora
