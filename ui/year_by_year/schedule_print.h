// SPDX-License-Identifier: MIT
// The Year by Year window on paper (or in a PDF). The first page names the
// plan: its six values and four results as the main window shows them, Your
// plan and the markets as typed (so that the paper can reproduce its own
// table), and the simulation's sentence; then the chart, drawn afresh to fill the
// page's width, the sentences under the table and the whole table, page
// after page, with the column titles repeated at the top of each page and
// broken only between words. Each page carries its number.
#pragma once

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

#include "texts/life_plan_texts.h"

class QAbstractItemModel;
class QPagedPaintDevice;
class QChartView;

namespace nestora {

class Planner;

using PrintedRows = std::vector<std::pair<QString, QString>>;  // caption, text as shown

struct PrintedPlan {
    PrintedRows values;   // the six values
    PrintedRows results;  // the four results
    PrintedRows life;     // Your plan: what is typed, the rule, each income and sum
    PrintedRows markets;  // the markets' inputs
    QString sentence;     // the simulation's or history's
};

// The plan as the main window's fields and Year by Year's inputs show it now.
PrintedPlan DescribePlan(const Planner& planner, const QString& sentence, const LifePlanTexts& life,
                         PrintedRows markets);

// The chart as it prints: its own shape, whatever the window's, filling
// the picture.
QImage PrintedChart(QChartView& chart);

// `pages` is a printer, or a PDF writer for a PDF made in memory.
void PrintSchedule(QPagedPaintDevice& pages, const QAbstractItemModel& table, QChartView& chart,
                   const PrintedPlan& plan, const QString& notes);

}  // namespace nestora
