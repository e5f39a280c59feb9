// SPDX-License-Identifier: MIT
#include "ui/year_by_year/methods_panel.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <thread>

#include "projection/catch_point.h"
#include "texts/method_table_texts.h"

namespace nestora {

// The column count follows MethodTableTitles, whose texts become the header labels below.
MethodsPanel::MethodsPanel(QWidget* parent)
    : QWidget(parent),
      table_(new QTableWidget(0, static_cast<int>(std::size(MethodTableTitles)))),
      status_(new QLabel),
      worker_(std::make_unique<LatestWorker>()) {
    setObjectName("Methods");
    table_->setObjectName("MethodsTable");
    table_->setAccessibleName("Every spending method for this plan");
    QStringList titles;
    for (const char* title : MethodTableTitles) titles << title;
    table_->setHorizontalHeaderLabels(titles);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The table is read-only: it only shows results.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    status_->setObjectName("MethodsStatus");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);
}

MethodsPanel::~MethodsPanel() = default;

QString MethodsPanel::status() const { return status_->text(); }

// An answer counts whether it held rows or an error. Running is true whenever the latest submitted
// ticket is not the last one answered.
bool MethodsPanel::running() const { return answered_ != worker_->latestTicket(); }

void MethodsPanel::setPlan(const Plan& plan, const Projection& projection, const LifePlan& life,
                           const SimulationOptions& options,
                           const std::optional<HistoryOptions>& history) {
    status_->setText("Comparing the methods…");
    QPointer<MethodsPanel> self(this);
    LatestWorker* worker = worker_.get();
    // The options are copied, so the stop flag and thread count are set without touching the
    // caller's options.
    SimulationOptions markets = options;
    // The markets run watches the worker's stopping flag, which lets a run be asked to stop.
    markets.stop = &worker->stopping();
    // One core stays with the window, so that typing never waits.
    markets.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    // The job captures its inputs by value, so it does not refer to the caller's objects while it
    // runs. `self` is a QPointer, so a destroyed panel shows as null.
    worker->submit([self, worker, plan, projection, life, markets, history](std::uint64_t ticket) {
        std::shared_ptr<const std::vector<MethodRow>> rows;
        // When ErrorOf reports no error, rows is set and error stays empty; when it reports one,
        // rows stays null and error holds its text.
        const std::string error =
            ErrorOf([&] {
                rows = std::make_shared<const std::vector<MethodRow>>(
                    history ? CompareMethodsInHistory(plan, projection, *history, life)
                            : CompareMethods(plan, projection, markets, life));
            }).value_or("");
        // A result for a replaced plan, or one finished while stopping, is dropped without posting
        // anything.
        if (!worker->isLatest(ticket) || worker->stopping()) return;
        const SpendingRule chosen = life.rule;
        // The answer is queued to the panel's thread, and `self` is checked again when it arrives,
        // since the panel may have been destroyed in the meantime.
        QMetaObject::invokeMethod(
            self.data(),
            [self, ticket, rows, error, chosen] {
                if (self) self->answer(ticket, rows, error, chosen);
            },
            Qt::QueuedConnection);
    });
}

void MethodsPanel::answer(std::uint64_t ticket,
                          const std::shared_ptr<const std::vector<MethodRow>>& rows,
                          const std::string& error, SpendingRule chosen) {
    // This check runs again on the panel's thread, because a newer plan may have been submitted
    // after the worker posted this answer.
    if (ticket != worker_->latestTicket()) return;  // a newer plan is on its way
    answered_ = ticket;
    // Null rows mean the run failed: the table is emptied, the status shows the error, and
    // compared is still emitted.
    if (!rows) {
        table_->setRowCount(0);
        status_->setText(QString::fromStdString(error));
        emit compared();
        return;
    }
    const QLocale locale;
    const std::vector<MethodTableLine> lines =
        MethodTableLines(*rows, chosen, [&locale](std::int64_t n) {
            return locale.toString(static_cast<qlonglong>(n)).toStdString();
        });
    table_->setRowCount(static_cast<int>(lines.size()));
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const MethodTableLine& line = lines[r];
        const std::string* texts[] = {&line.method, &line.success, &line.lowest, &line.average,
                                      &line.end};
        for (int c = 0; c < static_cast<int>(std::size(texts)); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*texts[c]));
            // Every column after the method name is right-aligned.
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont font = item->font();
            // The plan's own rule is shown in bold on every cell of its row.
            font.setBold(line.chosen);
            item->setFont(font);
            table_->setItem(static_cast<int>(r), c, item);
        }
    }
    table_->resizeColumnsToContents();
    // An empty result, or a first row run in a single market, gives the fixed-return text;
    // otherwise the status gives the first row's market count, formatted in the locale.
    status_->setText(rows->empty() || rows->front().outcomes.markets == 1
                         ? "Each method at the plan's fixed return."
                         : QString("Each method in the same %1 markets.")
                               .arg(locale.toString(rows->front().outcomes.markets)));
    emit compared();
}

}  // namespace nestora
