// SPDX-License-Identifier: MIT
// "Your plan" in the Year by Year window: the age now and the age to plan
// until (only with an age now), how fast savings grow, what you spend, the spending rule (written
// out below it), the other income streams and the one-off sums. Closed, it is one line that sums up
// the plan; "Your plan" (Alt+Y) opens and closes it.
//
// Every edit is read at once (ReadLifePlanTexts). A sound plan replaces
// lifePlan() and `changed` is emitted; a bad entry is shown in a warning
// that names it, the inputs keep what was typed and lifePlan() stays the
// last sound plan until the entry is mended. The inputs as typed are kept
// between runs (LifePlanSettings), written once they have settled for half
// a second and when the panel goes.
#pragma once

#include <QWidget>

#include "model/life_plan.h"
#include "texts/life_plan_texts.h"
#include "ui/year_by_year/delayed_save.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace nestora {

class EditTable;

class LifePlanPanel : public QWidget {
    Q_OBJECT
  public:
    // Amounts are typed and shown with `decimalSeparator`, the user's symbol.
    explicit LifePlanPanel(char decimalSeparator, QWidget* parent = nullptr);
    ~LifePlanPanel() override;

    // The last sound plan the inputs described.
    const LifePlan& lifePlan() const { return life_; }
    // The warning about a bad entry; empty when every entry is sound.
    QString problem() const;
    LifePlanTexts texts() const;
    // Puts `texts` in the inputs as if typed.
    void setTexts(const LifePlanTexts& texts);
    void setLifePlan(const LifePlan& life);
    bool isOpen() const;
    void setOpen(bool open);
    QString summary() const;

    QToolButton& openButton() const { return *open_; }
    QLineEdit& ageBox() const { return *age_; }
    // Plan until age, with its label "or until age": the window shows them
    // beside the markets' "Plan for", whose years it sets.
    QLineEdit& untilAgeBox() const { return *until_; }
    QLabel& untilAgeLabel() const { return *untilLabel_; }
    QLineEdit& growthBox() const { return *growth_; }
    QLineEdit& spendBox() const { return *spend_; }
    QComboBox& ruleBox() const { return *rule_; }
    QLineEdit& floorBox() const { return *floor_; }
    QLineEdit& ceilingBox() const { return *ceiling_; }
    QLineEdit& expectedBox() const { return *expected_; }
    EditTable& incomes() const { return *incomes_; }
    EditTable& oneOffs() const { return *oneOffs_; }

  signals:
    void changed();

  private:
    QWidget* makeInputs();
    void makeUntilAge();
    QWidget* makeTables();
    QWidget* makeHeld();
    void read();
    void remember();
    void showSummary();
    // Plan until age needs an age: without one it is unavailable.
    void enableUntilAge();

    char separator_;
    LifePlan life_;
    QToolButton* open_;
    QLabel* summary_;
    QWidget* inputs_ = nullptr;
    QWidget* body_;
    QLineEdit* age_;
    QLineEdit* until_;
    QLabel* untilLabel_;
    QLineEdit* growth_;
    QLineEdit* spend_;
    QComboBox* rule_;
    QLineEdit* floor_;
    QLineEdit* ceiling_;
    QLineEdit* expected_;
    QWidget* expectedPart_;
    QLabel* ruleText_;
    EditTable* incomes_;
    EditTable* oneOffs_;
    QLabel* warning_;
    bool filling_ = false;
    DelayedSave remember_{[this] { remember(); }};  // last: saves while the rest still lives
};

}  // namespace nestora
