// SPDX-License-Identifier: MIT
// The small tables of "Your plan": the other income streams and the one-off
// sums, one row each, edited in place with an Add and a Remove button below.
// Arrows move between cells, typing or F2 edits one, Space ticks a tick
// box; Tab leaves the table for its buttons. A table holds at most its
// number of rows (Add is off once it has them), and a cell at most its
// number of characters, so that what Year by Year keeps stays small.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "texts/life_plan_texts.h"

class QPushButton;
class QTableWidget;

namespace nestora {

class EditTable : public QWidget {
    Q_OBJECT
  public:
    // `tips` explains each column in one line; the column `tickColumn` (−1:
    // none) holds a tick box instead of text. At most `mostRows` rows of
    // texts of at most `longestText` characters.
    EditTable(const QString& name, const QStringList& headers, const QStringList& tips,
              int tickColumn, int mostRows, int longestText, QWidget* parent = nullptr);

    // The rows' texts, a tick box's as "1" or "0".
    std::vector<QStringList> rows() const;
    // The first mostRows rows, each text cut to longestText.
    void setRows(const std::vector<QStringList>& rows);
    // Does nothing when the table is full.
    void addRow(const QStringList& row);
    void removeCurrentRow();

    QTableWidget& table() const { return *table_; }
    QPushButton& addButton() const { return *add_; }
    QPushButton& removeButton() const { return *remove_; }

  signals:
    void edited();
    void addAsked();

  private:
    void putRow(int row, const QStringList& texts);
    void enableButtons();

    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* remove_;
    int tickColumn_;
    int mostRows_;
    int longestText_;
    bool filling_ = false;
};

// The rows of the two tables and back.
std::vector<QStringList> IncomeRows(const std::vector<IncomeTexts>& incomes);
std::vector<IncomeTexts> IncomesOf(const std::vector<QStringList>& rows);
std::vector<QStringList> OneOffRows(const std::vector<OneOffTexts>& sums);
std::vector<OneOffTexts> OneOffsOf(const std::vector<QStringList>& rows);

}  // namespace nestora
