// SPDX-License-Identifier: MIT
#include "ui/year_by_year/life_plan_tables.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace nestora {

namespace {

// The box that edits a cell is named after the cell's column and explained
// by the column's tip, as the inputs above the tables are: a screen reader
// says "From" and what it takes, not just "edit". It takes at most
// `longest` characters.
class ColumnNamedEditors : public QStyledItemDelegate {
  public:
    // `parent` owns the delegate. The constructor below passes its table, so the delegate is
    // deleted along with the table.
    ColumnNamedEditors(int longest, QObject* parent)
        : QStyledItemDelegate(parent), longest_(longest) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Only the editor is adjusted here: the base delegate chooses its kind from the cell's
        // data, and the name and description come from the header of the model that the index
        // belongs to.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor != nullptr) {
            const QAbstractItemModel& model = *index.model();
            // The header text becomes the editor's accessible name, and the header's ToolTipRole
            // text becomes its description.
            editor->setAccessibleName(model.headerData(index.column(), Qt::Horizontal).toString());
            editor->setAccessibleDescription(
                model.headerData(index.column(), Qt::Horizontal, Qt::ToolTipRole).toString());
        }
        // Only a QLineEdit gets the length cap; any other editor kind is returned unchanged.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(longest_);
        return editor;
    }

  private:
    int longest_;
};

}  // namespace

// The table and both buttons are created without a parent; adding them to this widget's layout
// below reparents them to it.
EditTable::EditTable(const QString& name, const QStringList& headers, const QStringList& tips,
                     int tickColumn, int mostRows, int longestText, QWidget* parent)
    : QWidget(parent),
      table_(new QTableWidget(0, static_cast<int>(headers.size()))),
      add_(new QPushButton("Add")),
      remove_(new QPushButton("Remove")),
      tickColumn_(tickColumn),
      mostRows_(mostRows),
      longestText_(longestText) {
    table_->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < headers.size(); ++c)
        table_->horizontalHeaderItem(c)->setToolTip(tips.value(c));
    table_->setAccessibleName(name);
    // The table's own tooltip lists every column's tip, one per line.
    table_->setToolTip(tips.join('\n'));
    table_->setItemDelegate(new ColumnNamedEditors(longestText, table_));
    // Compact, so that the chart and the schedule keep their room: one line
    // a row, the first column taking what the others leave.
    table_->verticalHeader()->hide();
    // Each row is one font line plus 8 pixels high.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->setWordWrap(false);
    QHeaderView& header = *table_->horizontalHeader();
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 0 stretches into the spare width; every other column fits its contents.
    header.setSectionResizeMode(0, QHeaderView::Stretch);
    // Narrower than its columns, it scrolls: the window may stay narrow.
    table_->setMinimumWidth(table_->fontMetrics().horizontalAdvance('0') * 12);
    // With Tab navigation off, Tab leaves the table instead of moving between cells.
    table_->setTabKeyNavigation(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time is selected, which is the row removeCurrentRow acts on.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing or F2 edits the current cell; reaching the table by Tab does not,
    // so that Tab goes on to its buttons (Enter or Escape ends an edit).
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    add_->setAccessibleName("Add to " + name);
    remove_->setAccessibleName("Remove from " + name);
    // Remove stays off until setRows or addRow counts the rows through enableButtons.
    remove_->setEnabled(false);

    // The buttons beside the table, so that the part stays low.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    // Add puts no row in by itself: it only emits addAsked, and a row appears only when addRow is
    // called with its texts.
    connect(add_, &QPushButton::clicked, this, &EditTable::addAsked);
    connect(remove_, &QPushButton::clicked, this, &EditTable::removeCurrentRow);
    // Only user edits emit edited. Items placed by putRow during setRows or addRow set filling_
    // first, so filling the table is not reported as an edit; addRow then emits once itself.
    connect(table_, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) emit edited();
    });
}

void EditTable::putRow(int row, const QStringList& texts) {
    for (int c = 0; c < table_->columnCount(); ++c) {
        // Each cell gets a new item; setItem deletes any item that the cell held before.
        auto* item = new QTableWidgetItem;
        if (c == tickColumn_) {
            // The tick cell is checkable but not editable as text: "1" ticks it and any other text
            // leaves it unticked.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(texts.value(c) == "1" ? Qt::Checked : Qt::Unchecked);
        } else {
            // Texts are cut to the same length that ColumnNamedEditors allows while typing.
            item->setText(texts.value(c).left(longestText_));
        }
        table_->setItem(row, c, item);
    }
}

std::vector<QStringList> EditTable::rows() const {
    std::vector<QStringList> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < table_->columnCount(); ++c) {
            // A cell that was never given an item reads as empty text, or as "0" in the tick
            // column.
            const QTableWidgetItem* item = table_->item(r, c);
            if (c == tickColumn_)
                texts << (item != nullptr && item->checkState() == Qt::Checked ? "1" : "0");
            else
                texts << (item != nullptr ? item->text() : QString());
        }
        rows.push_back(texts);
    }
    return rows;
}

void EditTable::enableButtons() {
    // Add is off once the table holds mostRows_ rows, and Remove is off when it holds none.
    add_->setEnabled(table_->rowCount() < mostRows_);
    remove_->setEnabled(table_->rowCount() > 0);
}

void EditTable::setRows(const std::vector<QStringList>& rows) {
    // Rows beyond mostRows_ are dropped; for example, with mostRows_ 5, eight rows load only the
    // first five.
    const int count = std::min(static_cast<int>(rows.size()), mostRows_);
    filling_ = true;
    // Setting the count to 0 first deletes every old item, so each row is built afresh by putRow.
    table_->setRowCount(0);
    table_->setRowCount(count);
    // Loading rows emits no edited signal, unlike addRow and removeCurrentRow.
    for (int r = 0; r < count; ++r) putRow(r, rows[static_cast<std::size_t>(r)]);
    filling_ = false;
    enableButtons();
}

// The new row's first cell is current, so that typing fills it.
void EditTable::addRow(const QStringList& row) {
    const int r = table_->rowCount();
    // When the table is full, no row is added and no signal is emitted.
    if (r >= mostRows_) return;
    filling_ = true;
    table_->insertRow(r);
    putRow(r, row);
    filling_ = false;
    enableButtons();
    // Making the first cell current and giving the table focus lets the next key press start
    // editing it, through the AnyKeyPressed trigger.
    table_->setCurrentCell(r, 0);
    table_->setFocus();
    emit edited();
}

void EditTable::removeCurrentRow() {
    // With no current row, the last row is removed; for example, with three rows and none current,
    // row 2 goes. An empty table gives r = −1 and nothing happens.
    const int r = table_->currentRow() >= 0 ? table_->currentRow() : table_->rowCount() - 1;
    if (r < 0) return;
    table_->removeRow(r);
    enableButtons();
    emit edited();
}

// The columns are name, amount, from, to and indexed. Indexed is written as "1" or "0", the form
// that putRow and rows() use for the tick column.
std::vector<QStringList> IncomeRows(const std::vector<IncomeTexts>& incomes) {
    std::vector<QStringList> rows;
    for (const IncomeTexts& income : incomes)
        rows.push_back({QString::fromStdString(income.name), QString::fromStdString(income.amount),
                        QString::fromStdString(income.from), QString::fromStdString(income.to),
                        income.indexed ? "1" : "0"});
    return rows;
}

// value() gives empty text for a row shorter than five columns; indexed is true only for "1".
std::vector<IncomeTexts> IncomesOf(const std::vector<QStringList>& rows) {
    std::vector<IncomeTexts> incomes;
    for (const QStringList& row : rows)
        incomes.push_back({.name = row.value(0).toStdString(),
                           .amount = row.value(1).toStdString(),
                           .from = row.value(2).toStdString(),
                           .to = row.value(3).toStdString(),
                           .indexed = row.value(4) == "1"});
    return incomes;
}

// The two columns are amount and then at, read back in the same order by OneOffsOf.
std::vector<QStringList> OneOffRows(const std::vector<OneOffTexts>& sums) {
    std::vector<QStringList> rows;
    for (const OneOffTexts& sum : sums)
        rows.push_back({QString::fromStdString(sum.amount), QString::fromStdString(sum.at)});
    return rows;
}

std::vector<OneOffTexts> OneOffsOf(const std::vector<QStringList>& rows) {
    std::vector<OneOffTexts> sums;
    for (const QStringList& row : rows)
        sums.push_back({.amount = row.value(0).toStdString(), .at = row.value(1).toStdString()});
    return sums;
}

}  // namespace nestora
