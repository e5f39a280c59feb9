// SPDX-License-Identifier: MIT
#include "ui/year_by_year/schedule_print.h"

#include <QAbstractItemModel>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <array>

#include "projection/planner.h"

namespace nestora {

namespace {

QString Escaped(const QVariant& value) { return value.toString().toHtmlEscaped(); }

// The chart's shape on paper and the size it is laid out at: its fonts and
// lines then print as large, relative to the chart, as on a screen.
constexpr QSize ChartLayoutSize{960, 540};
constexpr double ChartScale = 5.0 / 3.0;  // 1600 × 900 pixels

struct Caption {
    Entry entry;
    const char* text;
    bool percent;
};

constexpr std::array<Caption, 6> ValueCaptions = {{
    {Entry::Edit1, "Current long-term savings and investments", false},
    {Entry::Edit2, "Planned annual additional savings", false},
    {Entry::Edit9, "Estimated investment return", true},
    {Entry::Edit10, "Estimated average inflation rate", true},
    {Entry::Edit8, "Planned annual retirement draw", true},
    {Entry::Edit11, "Years remaining before retirement", false},
}};

constexpr std::array<std::pair<Result, const char*>, 4> ResultCaptions = {{
    {Result::Edit3, "Savings available at retirement"},
    {Result::Edit4, "Savings adjusted for inflation"},
    {Result::Edit5, "Annual draw adjusted for inflation"},
    {Result::Edit6, "Retirement years provided for"},
}};

QString PlanHtml(const PrintedPlan& plan) {
    QString html = "<h2>Year by Year</h2><table cellspacing=\"0\" cellpadding=\"2\">";
    // Figures to the right, under each other; words from the left.
    const auto rows = [&](const char* title, const auto& pairs, const char* align) {
        if (pairs.empty()) return;
        html += QString("<tr><td colspan=\"2\"><b>%1</b></td></tr>").arg(title);
        for (const auto& [caption, text] : pairs)
            html += "<tr><td>" + caption.toHtmlEscaped() +
                    "&nbsp;&nbsp;&nbsp;&nbsp;</td><td align=\"" + align + "\">" +
                    text.toHtmlEscaped() + "</td></tr>";
    };
    rows("The plan", plan.values, "right");
    rows("Its results", plan.results, "right");
    rows("Your plan", plan.life, "left");
    rows("Markets", plan.markets, "left");
    html += "</table>";
    if (!plan.sentence.isEmpty()) html += "<p>" + plan.sentence.toHtmlEscaped() + "</p>";
    return html;
}

// The whole table; a smaller face the more columns join (the simulation's,
// Your plan's), so that every word of a column title and every amount of
// nine digits fits its column across the page.
QString TableHtml(const QAbstractItemModel& table) {
    const int columns = table.columnCount();
    const int points = columns > 10 ? 6 : columns > 6 ? 7 : 9;
    QString html = QString(
                       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"%2\" "
                       "width=\"100%\" style=\"font-size: %1pt\"><thead><tr>")
                       .arg(points)
                       .arg(columns > 10 ? 2 : 3);
    for (int c = 0; c < table.columnCount(); ++c)
        html += "<th>" + Escaped(table.headerData(c, Qt::Horizontal)) + "</th>";
    html += "</tr></thead>";
    for (int r = 0; r < table.rowCount(); ++r) {
        html += "<tr>";
        for (int c = 0; c < table.columnCount(); ++c) {
            const QModelIndex index = table.index(r, c);
            const bool right =
                table.data(index, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight;
            // An amount stays on one line, however many digits it has.
            html += right ? "<td align=\"right\" style=\"white-space: nowrap\">" : "<td>";
            html += Escaped(table.data(index)) + "</td>";
        }
        html += "</tr>";
    }
    return html + "</table>";
}

}  // namespace

namespace {

// "a67" as "age 67", "3" as "year 3".
QString YearText(const std::string& typed) {
    const QString text = QString::fromStdString(typed);
    return text.startsWith('a') ? "age " + text.mid(1) : "year " + text;
}

// Your plan as typed: the inputs that hold something, the rule, and each
// other income and one-off sum.
PrintedRows LifeRows(const LifePlanTexts& life) {
    PrintedRows rows;
    const auto text = [](const std::string& typed) { return QString::fromStdString(typed); };
    if (!life.age.empty()) rows.emplace_back("Age now", text(life.age));
    if (!life.age.empty() && !life.untilAge.empty())
        rows.emplace_back("Plan until age", text(life.untilAge));
    if (!life.growth.empty() && life.growth != "0")
        rows.emplace_back("Savings grow by", text(life.growth) + " % a year");
    rows.emplace_back("You spend", life.spend.empty()
                                       ? QString("nothing set: savings pay the draw")
                                       : text(life.spend) + " a year in today's money");
    rows.emplace_back("Rule", text(SpendingRuleText(life.rule)));
    int number = 0;
    for (const IncomeTexts& income : life.incomes) {
        QString paid = text(income.amount) + " a year from " + YearText(income.from) +
                       (income.to.empty() ? QString(" on") : " to " + YearText(income.to)) +
                       (income.indexed ? ", indexed" : ", not indexed");
        if (!income.name.empty()) paid = text(income.name) + ": " + paid;
        rows.emplace_back(QString("Other income %1").arg(++number), paid);
    }
    number = 0;
    for (const OneOffTexts& sum : life.oneOffs)
        rows.emplace_back(
            QString("One-off sum %1").arg(++number),
            text(sum.amount) + (sum.at.starts_with('a') ? " at " : " in ") + YearText(sum.at));
    return rows;
}

}  // namespace

PrintedPlan DescribePlan(const Planner& planner, const QString& sentence, const LifePlanTexts& life,
                         PrintedRows markets) {
    PrintedPlan plan;
    plan.life = LifeRows(life);
    plan.markets = std::move(markets);
    for (const Caption& caption : ValueCaptions) {
        QString text = QString::fromStdString(planner.entryField(caption.entry).text());
        if (caption.percent) text += " %";
        plan.values.emplace_back(caption.text, text);
    }
    for (const auto& [result, caption] : ResultCaptions)
        plan.results.emplace_back(caption,
                                  QString::fromStdString(planner.resultField(result).text()));
    plan.sentence = sentence;
    return plan;
}

QImage PrintedChart(QChartView& view) {
    QImage picture(ChartLayoutSize * ChartScale, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // The chart laid out at the paper's shape for the moment of drawing,
    // then given back its size in the window before the window repaints.
    QChart& chart = *view.chart();
    const QSizeF shown = chart.size();
    chart.resize(ChartLayoutSize);
    chart.layout()->activate();
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        view.scene()->render(&painter, QRectF(picture.rect()),
                             QRectF(chart.pos(), QSizeF(ChartLayoutSize)));
    }
    chart.resize(shown);
    chart.layout()->activate();
    return picture;
}

void PrintSchedule(QPagedPaintDevice& pages, const QAbstractItemModel& table, QChartView& chart,
                   const PrintedPlan& plan, const QString& notes) {
    // The text's width as print lays the document out: the printer's page
    // at 96 dots an inch, less margins of 2 cm on each side.
    const double inches = pages.pageLayout().paintRect(QPageLayout::Inch).width();
    const int width = static_cast<int>(96 * (inches - 2 * 2 / 2.54)) - 4;
    QString html = PlanHtml(plan);
    html += QString("<p><img src=\"chart:schedule\" width=\"%1\"></p>").arg(width);
    if (!notes.isEmpty()) html += "<p>" + notes.toHtmlEscaped() + "</p>";
    html += TableHtml(table);

    QTextDocument document;
    // Lines break between words only, never inside one.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrapping);
    document.addResource(QTextDocument::ImageResource, QUrl("chart:schedule"), PrintedChart(chart));
    document.setHtml(html);
    document.print(&pages);
}

}  // namespace nestora
