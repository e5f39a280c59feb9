// SPDX-License-Identifier: MIT
// The Year by Year window's varying-returns inputs and answer: "Markets:"
// simulated or history since 1871 with "Stocks [60] %" beside it, "Returns
// vary by ±[12] % a year", "Plan for [30] years of retirement" and the
// sentence that gives the share of markets that pay the full draw.
//
// History takes a tenth of a millisecond and is run at once, on the
// window's thread; it has no volatility, so that box is disabled for it.
// Every plan the window shows and every change of the two inputs starts a
// run on the simulation's own thread, on every core but one; typing never
// waits for it. Only the run for the latest plan and inputs is answered:
// `simulated` is emitted on the window's thread once it has, and
// simulation() then holds its figures (null after a fault, whose message the
// sentence shows). The inputs are remembered between runs
// (YearByYearSettings), written once a value has settled for half a second
// and when the panel goes, not on every step of a spin box.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "document/plan_document.h"
#include "markets/history.h"
#include "markets/simulation.h"
#include "model/life_plan.h"
#include "projection/desktop.h"
#include "projection/plan.h"
#include "ui/year_by_year/delayed_save.h"
#include "ui/year_by_year/percent_box.h"
#include "workers/simulation_worker.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;

namespace nestora {

struct YearByYearSettings;

class SimulationPanel : public QWidget {
    Q_OBJECT
  public:
    // A fault in a change of the inputs goes to `desktop`'s error box titled `title`.
    SimulationPanel(Desktop& desktop, std::string title, QWidget* parent = nullptr);
    ~SimulationPanel() override;

    // `life` must pass CheckLifePlan; every market follows it. With an
    // until age, the years of retirement are those up to it
    // (RetirementYears) and "Plan for" is unavailable.
    void setPlan(const Plan& plan, const Projection& projection, const LifePlan& life = {});
    // The plan has no answer (its calculate faulted): no markets, and the
    // sentence says so, until the next plan.
    void planFaulted();
    SimulationOptions options() const;
    // The markets' inputs of a plan document, put in the boxes as if chosen,
    // and back: the percents to MarketPercentDecimals decimals, as the
    // document keeps them.
    void takeDocument(const PlanDocument& document);
    void fillDocument(PlanDocument& document) const;
    HistoryOptions historyOptions() const;

    QComboBox& marketsBox() const { return *markets_; }
    PercentBox& stocksBox() const { return *stocks_; }
    bool historyChosen() const;
    PercentBox& volatilityBox() const { return *volatility_; }
    QSpinBox& horizonBox() const { return *horizon_; }
    // Puts `label` and `box` after "Plan for [30] years of retirement", on
    // its row (Your plan's Plan until age, which sets those years).
    void addBesideHorizon(QWidget& label, QWidget& box);
    QString sentence() const;
    // The answer for the latest plan and inputs; null before the first
    // answer and after a fault.
    const std::shared_ptr<const Simulation>& simulation() const { return simulation_; }
    // What the rule feels like in the markets shown (outcomes.h); null
    // when there is no answer.
    const std::shared_ptr<const Outcomes>& outcomes() const { return outcomes_; }
    // History's answer when history is chosen, else null; null after a fault.
    const std::shared_ptr<const History>& history() const { return history_; }
    // The figures across markets that the band and the table show: the
    // simulation's or history's, null when there are none.
    const Simulation* band() const;
    // True while a run for the latest plan and inputs has not answered.
    bool running() const;
    // The answer for the latest plan and inputs, worked out here and now
    // while the run for them has not answered; null after a fault.
    std::shared_ptr<const Simulation> answerNow() const;

  signals:
    void simulated();

  private:
    QHBoxLayout* makeMarketsRow(const YearByYearSettings& settings);
    QHBoxLayout* makeVaryingRow(const YearByYearSettings& settings);
    void startWorker();
    void inputsChanged();
    // Writes the two inputs to the settings once they have settled.
    void remember();
    void submit();
    void runHistory();
    void answer(const SimulationOutcome& outcome);
    // The outcomes beside the sentence: its tooltip and its description.
    void showOutcomes(std::shared_ptr<const Outcomes> outcomes);

    Desktop& desktop_;
    std::string title_;
    QComboBox* markets_;
    PercentBox* stocks_;
    PercentBox* volatility_;
    QSpinBox* horizon_;
    QHBoxLayout* varying_ = nullptr;
    QLabel* assumption_;  // what the chosen kind of markets assumes
    QLabel* sentence_;
    std::optional<Plan> plan_;
    Projection projection_;
    LifePlan life_;
    // No box shows these: they come from the last plan document opened.
    std::int32_t paths_ = DefaultPaths;
    std::uint64_t seed_ = DefaultSeed;
    std::shared_ptr<const Simulation> simulation_;
    std::shared_ptr<const History> history_;
    std::shared_ptr<const Outcomes> outcomes_;
    std::uint64_t answered_ = 0;
    DelayedSave remember_{[this] { remember(); }};  // after what it saves
    std::unique_ptr<SimulationWorker> worker_;      // last: stopped first
};

}  // namespace nestora
