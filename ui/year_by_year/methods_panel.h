// SPDX-License-Identifier: MIT
// Year by Year's table of every spending method for the plan as it stands
// (method_table.h): one row per method, the plan's own marked, in the
// markets the window shows. The comparison runs on a thread of its own,
// only for the latest plan (LatestWorker): a plan replaced while its run is
// under way is dropped, and typing never waits for it.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "markets/history.h"
#include "markets/method_table.h"
#include "markets/simulation_options.h"
#include "model/life_plan.h"
#include "projection/plan.h"
#include "workers/latest_worker.h"

class QLabel;
class QTableWidget;

namespace nestora {

class MethodsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit MethodsPanel(QWidget* parent = nullptr);
    ~MethodsPanel() override;

    // Compares the methods for `plan` with `life` in history's markets when
    // `history` is given, else in the simulated markets of `options`.
    void setPlan(const Plan& plan, const Projection& projection, const LifePlan& life,
                 const SimulationOptions& options, const std::optional<HistoryOptions>& history);

    QTableWidget& table() const { return *table_; }
    QString status() const;
    // True while the latest plan's comparison has not answered.
    bool running() const;

  signals:
    void compared();

  private:
    void answer(std::uint64_t ticket, const std::shared_ptr<const std::vector<MethodRow>>& rows,
                const std::string& error, SpendingRule chosen);

    QTableWidget* table_;
    QLabel* status_;
    std::uint64_t answered_ = 0;
    std::unique_ptr<LatestWorker> worker_;  // last: stopped first
};

}  // namespace nestora
