// SPDX-License-Identifier: MIT
// What a screen reader hears in Year by Year, read through Qt's
// accessibility interface: each sentence as it is shown, whatever it says
// now, and the box that edits a cell of Your plan's tables named after the
// cell's column. (Names of the focus stops: test_year_by_year_keyboard.cpp;
// the same read over the accessibility bus: tests/e2e/screen_reader_session.sh.)
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "ui/year_by_year/life_plan_panel.h"
#include "ui/year_by_year/life_plan_tables.h"
#include "ui/year_by_year_fixture.h"

namespace nestora::testing {
namespace {

using YearByYearSpoken = YearByYearTest;

QString Spoken(QObject* object, QAccessible::Text what) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(object);
    return spoken != nullptr ? spoken->text(what) : QString();
}

// Every label that shows is read, a sentence word for word as it shows:
// `sentences` name those that must show now.
void ExpectReadAsShown(QWidget& window, const std::vector<const char*>& sentences) {
    for (const char* name : sentences) {
        const auto* sentence = window.findChild<QLabel*>(name);
        ASSERT_NE(sentence, nullptr) << name;
        EXPECT_TRUE(sentence->isVisibleTo(&window)) << name;
        EXPECT_FALSE(sentence->text().isEmpty()) << name;
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty()) continue;
        const std::string shown = label->text().toStdString();
        const QString name = Spoken(label, QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << "not read: " << shown;
        // A caption is read without its mnemonic, a link without its markup.
        if (label->buddy() == nullptr && !Qt::mightBeRichText(label->text())) {
            EXPECT_EQ(name.toStdString(), shown) << label->objectName().toStdString();
        }
    }
}

TEST_F(YearByYearSpoken, EverySentenceIsReadAsItShowsNow) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.setOpen(true);
    QTest::keyClicks(&panel.ageBox(), "abc");  // the warning line
    yby.simulation().volatilityBox().setValue(12);
    settle(yby);
    ASSERT_FALSE(panel.problem().isEmpty());
    ExpectReadAsShown(yby, {"SimulationAssumption", "SimulationSentence", "SolveSentence",
                            "ScheduleNote", "SpendingRuleText", "LifePlanWarning"});
    const QString before = yby.simulation().sentence();

    // Other words in the same labels: read as they are now, not as they were.
    panel.ageBox().clear();
    QTest::keyClicks(&panel.ageBox(), "50");
    panel.setOpen(false);
    yby.simulation().marketsBox().setCurrentIndex(1);
    settle(yby);
    ASSERT_NE(yby.simulation().sentence(), before);
    ExpectReadAsShown(yby, {"LifePlanSummary", "SimulationAssumption", "SimulationSentence",
                            "SolveSentence", "ScheduleNote"});
}

struct EditedCell {
    const char* table;
    int column;
    const char* name;
};

const EditedCell EditedCells[] = {
    {"Incomes", 0, "Other income"}, {"Incomes", 1, "A year"},      {"Incomes", 2, "From"},
    {"Incomes", 3, "To"},           {"OneOffs", 0, "One-off sum"}, {"OneOffs", 1, "Year or age"},
};

TEST_F(YearByYearSpoken, TheBoxThatEditsACellIsNamedAfterItsColumn) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.setOpen(true);
    panel.incomes().addButton().click();
    panel.oneOffs().addButton().click();
    yby.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&yby));
    for (const EditedCell& cell : EditedCells) {
        auto* part = yby.findChild<EditTable*>(cell.table);
        ASSERT_NE(part, nullptr) << cell.table;
        QTableWidget& table = part->table();
        table.setFocus();
        table.setCurrentCell(0, cell.column);
        QTest::keyClick(&table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << cell.name;
        EXPECT_EQ(Spoken(editor, QAccessible::Name).toStdString(), cell.name);
        EXPECT_EQ(Spoken(editor, QAccessible::Description).toStdString(),
                  table.horizontalHeaderItem(cell.column)->toolTip().toStdString())
            << cell.name;
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace nestora::testing
