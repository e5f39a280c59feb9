// SPDX-License-Identifier: MIT
#include "ui/year_by_year/simulation_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <thread>
#include <utility>

#include "markets/us_markets.h"
#include "projection/catch_point.h"
#include "texts/history_note.h"
#include "texts/outcomes_note.h"
#include "texts/simulation_note.h"
#include "ui/year_by_year/percent_box.h"
#include "ui/year_by_year/wrapped_label.h"
#include "ui/year_by_year/year_by_year_settings.h"

namespace nestora {

namespace {

// "Returns vary by ±[12] % a year": the label before the box carries its
// mnemonic and, with the text after it, the box's accessible name.
template <class Box = QSpinBox>
Box* AddBox(QHBoxLayout& row, const QString& before, const QString& after, double lowest,
            double highest, double value) {
    // Box is QSpinBox unless given; the bounds and the value are cast to the box's own value type,
    // so for a QSpinBox, whose value is an int, a bound of 12.7 becomes 12.
    auto* box = new Box;
    box->setRange(static_cast<decltype(box->value())>(lowest),
                  static_cast<decltype(box->value())>(highest));
    // The value is set after the range so that it is clamped into the new bounds rather than into
    // the box's default range.
    box->setValue(static_cast<decltype(box->value())>(value));
    auto* label = new QLabel(before);
    label->setBuddy(box);
    // The mnemonic's '&' is dropped from the accessible name, so "S&tocks" with "%" reads "Stocks
    // %".
    box->setAccessibleName(QString(before).remove('&') + " " + after);
    row.addWidget(label);
    row.addWidget(box);
    row.addWidget(new QLabel(after));
    return box;
}

// What the markets of each kind assume, where the inputs are set.
const char* const SimulatedAssumption =
    "The return is the average yearly return, so the typical (median) market grows more slowly "
    "the more returns vary; inflation does not vary.";
const char* const HistoryAssumption =
    "Each stretch earns the real returns of its own years, stocks and bonds rebalanced every "
    "year; the main window's return and inflation are not used.";

// It always starts with the simulated markets' text; the constructor swaps in the history text
// when history is the saved choice.
QLabel* MakeAssumption() {
    auto* assumption = new WrappedLabel(SimulatedAssumption);
    assumption->setObjectName("SimulationAssumption");
    return assumption;
}

}  // namespace

// The two rows are built first because they create the combo box and the boxes that
// historyChosen(), the layout and the connections read; the saved settings fill the boxes before
// any signal is connected, so loading them neither submits a run nor marks the inputs changed.
SimulationPanel::SimulationPanel(Desktop& desktop, std::string title, QWidget* parent)
    : QWidget(parent), desktop_(desktop), title_(std::move(title)) {
    setObjectName("Simulation");
    const YearByYearSettings settings = LoadYearByYearSettings();
    QHBoxLayout* inputs = makeMarketsRow(settings);
    QHBoxLayout* varying = makeVaryingRow(settings);
    assumption_ = MakeAssumption();
    if (historyChosen()) assumption_->setText(HistoryAssumption);

    sentence_ = new WrappedLabel;
    sentence_->setObjectName("SimulationSentence");
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(inputs);
    layout->addLayout(varying);
    layout->addWidget(assumption_);
    layout->addWidget(sentence_);

    connect(markets_, &QComboBox::currentIndexChanged, this, &SimulationPanel::inputsChanged);
    connect(stocks_, &PercentBox::valueChanged, this, &SimulationPanel::inputsChanged);
    connect(volatility_, &PercentBox::valueChanged, this, &SimulationPanel::inputsChanged);
    connect(horizon_, &QSpinBox::valueChanged, this, &SimulationPanel::inputsChanged);
    startWorker();
}

QHBoxLayout* SimulationPanel::makeMarketsRow(const YearByYearSettings& settings) {
    auto* inputs = new QHBoxLayout;
    markets_ = new QComboBox;
    markets_->setObjectName("Markets");
    markets_->addItem("simulated");
    // Index 1 is history: historyChosen(), takeDocument() and the saved settings all rely on this
    // order of items.
    markets_->addItem(QString("history since %1").arg(UsMarkets().front().year));
    markets_->setCurrentIndex(settings.markets == Markets::History ? 1 : 0);
    auto* marketsLabel = new QLabel("&Markets:");
    marketsLabel->setBuddy(markets_);
    markets_->setAccessibleName("Markets");
    inputs->addWidget(marketsLabel);
    inputs->addWidget(markets_);
    stocks_ = AddBox<PercentBox>(*inputs, "S&tocks", "%", MinStockPercent, MaxStockPercent,
                                 settings.stockPercent);
    stocks_->setObjectName("Stocks");
    inputs->addStretch(1);
    return inputs;
}

// The volatility and the horizon on a row of their own, so that the window
// can stay as narrow as before.
QHBoxLayout* SimulationPanel::makeVaryingRow(const YearByYearSettings& settings) {
    auto* varying = new QHBoxLayout;
    // The box holds a percentage, 0 to MaxVolatility × 100; options() divides it by 100 again.
    volatility_ = AddBox<PercentBox>(*varying, "Returns &vary by ±", "% a year", 0,
                                     MaxVolatility * 100, settings.volatilityPercent);
    volatility_->setObjectName("Volatility");
    varying->addSpacing(24);
    horizon_ = AddBox(*varying, "Plan &for", "years of retirement", MinHorizon, MaxHorizon,
                      settings.horizon);
    horizon_->setObjectName("Horizon");
    varying->addStretch(1);
    // Kept so that addBesideHorizon() can add to this row later.
    varying_ = varying;
    return varying;
}

// The worker answers on its own thread; the answer is handed to this thread,
// where it is dropped unless it is for the latest run. A panel already gone
// takes its queued answers with it.
void SimulationPanel::startWorker() {
    // The QPointer turns null once the panel is destroyed, which the queued call checks before it
    // answers.
    QPointer<SimulationPanel> self(this);
    worker_ = std::make_unique<SimulationWorker>([self](SimulationOutcome outcome) {
        // The outcome is captured by value, so it stays valid after the worker's callback returns.
        QMetaObject::invokeMethod(
            self.data(),
            [self, outcome] {
                if (self) self->answer(outcome);
            },
            Qt::QueuedConnection);
    });
}

SimulationPanel::~SimulationPanel() = default;

void SimulationPanel::addBesideHorizon(QWidget& label, QWidget& box) {
    // The row holds label, box and text for the volatility, a spacing, label, box and text for the
    // horizon, then the stretch: 8 items, so the stretch is at 7; the box goes in at 7 and the
    // label at 7 pushes it to 8, leaving label then box before the stretch.
    const int stretch = varying_->count() - 1;
    varying_->insertWidget(stretch, &box);
    varying_->insertWidget(stretch, &label);
}

bool SimulationPanel::historyChosen() const { return markets_->currentIndex() == 1; }

HistoryOptions SimulationPanel::historyOptions() const {
    HistoryOptions options;
    // The box shows a percentage and the history wants a share: 60 becomes 0.6.
    options.stockShare = stocks_->value() / 100.0;
    options.horizon = horizon_->value();
    return options;
}

const Simulation* SimulationPanel::band() const {
    // Null when history is chosen but has no answer yet or its run failed.
    if (historyChosen()) return history_ ? &history_->summary : nullptr;
    return simulation_.get();
}

SimulationOptions SimulationPanel::options() const {
    SimulationOptions options;
    options.volatility = volatility_->value() / 100.0;
    options.horizon = horizon_->value();
    options.paths = paths_;
    options.seed = seed_;
    // One core stays with the window, so that typing never waits.
    options.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    return options;
}

// The four boxes are silenced while the document fills them, so that a single inputsChanged() at
// the end submits one run instead of up to four.
void SimulationPanel::takeDocument(const PlanDocument& document) {
    for (QWidget* box : std::initializer_list<QWidget*>{markets_, stocks_, volatility_, horizon_})
        box->blockSignals(true);
    markets_->setCurrentIndex(document.markets == PlanMarkets::History ? 1 : 0);
    stocks_->setValue(document.stockPercent);
    volatility_->setValue(document.volatilityPercent);
    horizon_->setValue(document.horizon);
    // The paths and the seed have no box; they come only from the document and go back into it in
    // fillDocument().
    paths_ = document.paths;
    seed_ = document.seed;
    for (QWidget* box : std::initializer_list<QWidget*>{markets_, stocks_, volatility_, horizon_})
        box->blockSignals(false);
    inputsChanged();
}

void SimulationPanel::fillDocument(PlanDocument& document) const {
    document.markets = historyChosen() ? PlanMarkets::History : PlanMarkets::Simulated;
    document.stockPercent = stocks_->value();
    document.volatilityPercent = volatility_->value();
    document.horizon = horizon_->value();
    document.paths = paths_;
    document.seed = seed_;
}

QString SimulationPanel::sentence() const { return sentence_->text(); }

bool SimulationPanel::running() const {
    // History answers at once, on this thread.
    return !historyChosen() && plan_.has_value() && answered_ != worker_->latestTicket();
}

std::shared_ptr<const Simulation> SimulationPanel::answerNow() const {
    // With no run pending, the last answer is returned as it stands.
    if (!running() || !plan_) return simulation_;
    try {
        // A pending run is done over again here, on this thread, with the same inputs, so the
        // caller need not wait for the worker.
        return std::make_shared<const Simulation>(Simulate(*plan_, projection_, options(), life_));
    } catch (const std::exception&) {
        return nullptr;  // the run on its way shows the fault
    }
}

void SimulationPanel::setPlan(const Plan& plan, const Projection& projection,
                              const LifePlan& life) {
    // The plan is kept so that a later change to the boxes can submit a new run without a new
    // plan.
    plan_ = plan;
    projection_ = projection;
    life_ = life;
    // Plan until age sets the years of retirement in its place.
    horizon_->setEnabled(!life.untilAge);
    submit();
}

void SimulationPanel::planFaulted() {
    // Without a plan, answer() drops late outcomes and runHistory() returns at once.
    plan_.reset();
    simulation_.reset();
    history_.reset();
    sentence_->setText("The plan has no answer, so no markets are simulated.");
    emit simulated();
}

void SimulationPanel::inputsChanged() {
    // The inputs are marked changed before the run, whatever the run then does.
    remember_.changed();
    RunCaught(desktop_, title_, [&] { submit(); });
}

void SimulationPanel::remember() {
    // The saved settings are loaded first so that the settings this panel does not hold keep their
    // stored values.
    YearByYearSettings settings = LoadYearByYearSettings();
    settings.markets = historyChosen() ? Markets::History : Markets::Simulated;
    settings.stockPercent = stocks_->value();
    settings.volatilityPercent = volatility_->value();
    settings.horizon = horizon_->value();
    SaveYearByYearSettings(settings);
}

void SimulationPanel::submit() {
    // Volatility only drives the simulation and the stock share only drives history, so each box
    // is enabled just for its own kind of market.
    volatility_->setEnabled(!historyChosen());
    stocks_->setEnabled(historyChosen());
    assumption_->setText(historyChosen() ? HistoryAssumption : SimulatedAssumption);
    if (historyChosen())
        runHistory();
    else if (plan_) {
        // Dropping the history means a later switch back to history starts from a fresh run, not
        // from stale stretches.
        history_.reset();
        worker_->submit(*plan_, projection_, options(), life_);
    }
}

void SimulationPanel::runHistory() {
    // Without a plan neither the sentence nor the outcomes change and simulated() is not emitted.
    if (!plan_) return;
    std::string fault;
    try {
        history_ = std::make_shared<const History>(
            RunHistory(*plan_, projection_, historyOptions(), life_));
    } catch (const std::exception& e) {
        history_.reset();
        fault = e.what();
    }
    if (history_) {
        const QLocale locale;
        // The counts are formatted in the user's locale, so 795766 shows as "795,766" in an
        // English one.
        sentence_->setText(QString::fromStdString(HistorySentence(*history_, [&](std::int64_t n) {
            return locale.toString(static_cast<qlonglong>(n)).toStdString();
        })));
        // The outcomes are worked out from the history's stretches here, whereas the simulation's
        // come with the worker's answer.
        showOutcomes(std::make_shared<const Outcomes>(OutcomesOf(history_->stretches, life_)));
    } else {
        sentence_->setText(QString::fromStdString(ErrorBoxText(fault)));
        showOutcomes(nullptr);
    }
    emit simulated();
}

void SimulationPanel::answer(const SimulationOutcome& outcome) {
    if (outcome.ticket != worker_->latestTicket()) return;  // a newer run is on its way
    if (!plan_) return;                                     // the plan faulted meanwhile
    // The ticket is recorded before the history check, so running() reports no pending run even
    // when this answer is not shown.
    answered_ = outcome.ticket;
    simulation_ = outcome.simulation;
    if (historyChosen()) return;  // a run from before history was chosen
    if (simulation_) {
        const QLocale locale;
        sentence_->setText(
            QString::fromStdString(SimulationSentence(*simulation_, [&](std::int64_t n) {
                return locale.toString(static_cast<qlonglong>(n)).toStdString();
            })));
        showOutcomes(outcome.outcomes);
    } else {
        sentence_->setText(QString::fromStdString(ErrorBoxText(outcome.error)));
        showOutcomes(nullptr);
    }
    emit simulated();
}

void SimulationPanel::showOutcomes(std::shared_ptr<const Outcomes> outcomes) {
    outcomes_ = std::move(outcomes);
    QString text;
    if (outcomes_) {
        const QLocale locale;
        text = QString::fromStdString(
            OutcomesSentence(*outcomes_, life_.floorToday.has_value(), [&](std::int64_t n) {
                return locale.toString(static_cast<qlonglong>(n)).toStdString();
            }));
    }
    // The outcomes' sentence goes into the tooltip and the accessible description, not into the
    // label; with no outcomes both are cleared to "".
    sentence_->setToolTip(text);
    sentence_->setAccessibleDescription(text);
}

}  // namespace nestora
