// SPDX-License-Identifier: MIT
// "Your plan" in the Year by Year window over the real main window,
// offscreen: its inputs reach the table, the CSV, the sentences and the
// simulation; a bad entry is named and changes nothing; the inputs come back
// after a restart; left neutral, the window shows what it showed without it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "markets/simulation.h"
#include "texts/life_plan_texts.h"
#include "texts/schedule_csv.h"
#include "texts/simulation_table.h"
#include "ui/year_by_year/life_plan_panel.h"
#include "ui/year_by_year/life_plan_settings.h"
#include "ui/year_by_year/life_plan_tables.h"
#include "ui/year_by_year/methods_panel.h"
#include "ui/year_by_year/schedule_model.h"
#include "ui/year_by_year/simulation_panel.h"
#include "ui/year_by_year/year_by_year_settings.h"
#include "ui/year_by_year/year_by_year_window.h"
#include "ui/year_by_year_fixture.h"

namespace nestora::testing {
namespace {

// "QLabel ScheduleNote": what a failed check of the layout speaks of.
std::string Named(const QWidget* widget) {
    return std::string(widget->metaObject()->className()) + " " +
           widget->objectName().toStdString();
}

class YourPlan : public YearByYearTest {
  protected:
    static const ScheduleTable& table(const YearByYearWindow& yby) { return yby.model().table(); }
    static std::string cell(const YearByYearWindow& yby, std::size_t row, const std::string& key) {
        const ScheduleTable& t = table(yby);
        for (std::size_t c = 0; c < t.columns.size(); ++c)
            if (t.columns[c].key == key) return t.rows.at(row).at(c).text;
        throw std::logic_error("no column " + key);
    }
    static void type(QLineEdit& box, const QString& text) {
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }
    Plan plan() const { return window->planner().plan; }
    Projection projection() const { return window->planner().projection; }
};

TEST_F(YourPlan, NeutralInputsShowTheWindowAsWithoutThem) {
    YearByYearWindow& yby = open();
    settle(yby);
    const LifePlanPanel& panel = yby.lifePlan();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(ChangesMoney(panel.lifePlan()));
    ScheduleTable plain = MakeScheduleTable(MakeSchedule(plan(), projection()), CalendarYearNow());
    ASSERT_NE(yby.simulation().simulation(), nullptr);
    AddSimulationColumns(plain, *yby.simulation().simulation());
    EXPECT_EQ(ScheduleCsv(table(yby)), ScheduleCsv(plain));
    EXPECT_EQ(yby.noteText(), "The money runs out in year 47.");
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(YourPlan, AnIncomeStreamReachesTheTableTheCsvAndTheSimulation) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.openButton().click();
    EXPECT_TRUE(panel.isOpen());
    type(panel.ageBox(), "45");
    panel.incomes().addButton().click();
    QTableWidget& incomes = panel.incomes().table();
    ASSERT_EQ(incomes.rowCount(), 1);
    EXPECT_EQ(incomes.item(0, 2)->text(), "a67");  // with an age, the new stream starts at 67
    incomes.item(0, 1)->setText("12000");
    settle(yby);
    EXPECT_EQ(panel.problem(), "");
    ASSERT_EQ(panel.lifePlan().incomes.size(), 1U);
    EXPECT_EQ(panel.lifePlan().incomes[0].firstYear, 22);
    ASSERT_FALSE(yby.showsFault()) << yby.faultText().toStdString();

    // Year 22 is the second retirement year: the stream is paid from there.
    EXPECT_EQ(cell(yby, 0, "age"), "46");
    EXPECT_EQ(cell(yby, 20, "income_today"), "0");
    EXPECT_EQ(cell(yby, 21, "income_today"), "12000");
    const Schedule expected = MakeSchedule(plan(), projection(), panel.lifePlan());
    const std::string csv = ScheduleCsv(MakeScheduleTable(expected, CalendarYearNow()));
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "year,age,calendar_year,phase,saving,draw_today,balance,balance_today,"
              "income_today,spend_today");
    const QTemporaryDir folder;
    const QString path = folder.filePath("plan.csv");
    ASSERT_TRUE(yby.writeCsv(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString().substr(0, csv.find('\n')),
              csv.substr(0, csv.find('\n')));
    // The sentence names the age and the calendar year.
    EXPECT_TRUE(yby.noteText().contains(QString("at age %1, in %2")
                                            .arg(45 + expected.rows.back().year)
                                            .arg(CalendarYearNow() + expected.rows.back().year)))
        << yby.noteText().toStdString();

    // Every market gets the income too.
    const Simulation alone =
        Simulate(plan(), projection(), yby.simulation().options(), panel.lifePlan());
    ASSERT_NE(yby.simulation().simulation(), nullptr);
    EXPECT_EQ(yby.simulation().simulation()->fundedPaths, alone.fundedPaths);

    panel.incomes().removeButton().click();
    EXPECT_TRUE(panel.lifePlan().incomes.empty());
    EXPECT_THROW(cell(yby, 21, "income_today"), std::logic_error);
    EXPECT_EQ(cell(yby, 21, "age"), "67");  // the age stays
}

// Plan until age: unavailable without an age; with one it ends the table
// there, sets the markets' years of retirement in place of Plan for, and an
// age not after retirement is said in place of the table.
TEST_F(YourPlan, PlanUntilAnAgeEndsTheTableAndSetsTheMarketsYears) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.openButton().click();
    QLineEdit& until = panel.untilAgeBox();
    EXPECT_FALSE(until.isEnabled());
    type(panel.ageBox(), "45");
    EXPECT_TRUE(until.isEnabled());
    EXPECT_EQ(until.accessibleName(), "Plan until age");
    // It stands beside Plan for, whose years it sets, and follows it on Tab.
    EXPECT_EQ(until.parentWidget(), yby.simulation().horizonBox().parentWidget());
    yby.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&yby));
    yby.simulation().horizonBox().setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &until);
    type(until, "85");
    settle(yby);
    EXPECT_EQ(panel.problem(), "");
    EXPECT_EQ(panel.lifePlan().untilAge, 85);
    ASSERT_FALSE(yby.showsFault()) << yby.faultText().toStdString();
    // 20 saving years, then 20 of retirement: the last row is age 85.
    EXPECT_EQ(yby.model().rowCount(), 40);
    EXPECT_EQ(cell(yby, 39, "age"), "85");
    EXPECT_EQ(yby.noteText().toStdString(), "The money lasts until the plan ends at age 85, in " +
                                                std::to_string(CalendarYearNow() + 40) + ".");
    EXPECT_FALSE(yby.simulation().horizonBox().isEnabled());
    ASSERT_NE(yby.simulation().simulation(), nullptr);
    EXPECT_EQ(yby.simulation().simulation()->horizon, 20);
    EXPECT_TRUE(yby.simulation().sentence().contains("for 20 years"))
        << yby.simulation().sentence().toStdString();

    // Retiring at 65: planning until 65 has no year of retirement.
    type(until, "65");
    settle(yby);
    ASSERT_TRUE(yby.showsFault());
    EXPECT_EQ(yby.faultText(),
              "Plan until age 65 is not after retirement at 65: plan until a later age, or retire "
              "sooner.");
    EXPECT_EQ(yby.simulation().sentence(), yby.faultText());
    // Retiring sooner mends it.
    edit("Edit11").setText("10");
    settle(yby);
    EXPECT_FALSE(yby.showsFault());
    EXPECT_EQ(yby.model().rowCount(), 20);

    // Without an age the field is unavailable and the table as before.
    type(panel.ageBox(), "");
    EXPECT_FALSE(until.isEnabled());
    EXPECT_EQ(until.text(), "65");  // kept as typed
    EXPECT_FALSE(panel.lifePlan().untilAge);
    settle(yby);
    EXPECT_TRUE(yby.simulation().horizonBox().isEnabled());
    EXPECT_EQ(yby.simulation().simulation()->horizon, yby.simulation().horizonBox().value());
}

TEST_F(YourPlan, ABadEntryIsNamedAndChangesNothingUntilMended) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.setOpen(true);
    type(panel.spendBox(), "30000");
    settle(yby);
    const std::string before = ScheduleCsv(table(yby));
    type(panel.ageBox(), "9");
    EXPECT_TRUE(panel.problem().startsWith("The age must lie between 15 and 100."));
    EXPECT_TRUE(panel.findChild<QLabel*>("LifePlanWarning")->isVisibleTo(&panel));
    EXPECT_EQ(ScheduleCsv(table(yby)), before);
    panel.oneOffs().addButton().click();
    panel.oneOffs().table().item(0, 1)->setText("a70");
    EXPECT_EQ(panel.ageBox().text(), "9");  // kept as typed
    type(panel.ageBox(), "50");
    EXPECT_EQ(panel.problem(), "");
    EXPECT_FALSE(panel.findChild<QLabel*>("LifePlanWarning")->isVisibleTo(&panel));
    EXPECT_EQ(panel.lifePlan().oneOffs.at(0).year, 20);
    EXPECT_NE(ScheduleCsv(table(yby)), before);
    EXPECT_TRUE(desktop.calls.empty());
}

// Every method is a choice of the rule, written out under the inputs; the
// floor and the ceiling take every rule but fixed, the expected return
// shows for vpw alone.
TEST_F(YourPlan, EachMethodIsOneChoiceWithItsSentenceAndItsInputs) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.setOpen(true);
    ASSERT_EQ(panel.ruleBox().count(), static_cast<int>(SpendingRuleNames.size()));
    const auto* text = yby.findChild<QLabel*>("SpendingRuleText");
    for (const auto& [rule, name] : SpendingRuleNames) {
        SCOPED_TRACE(name);
        panel.ruleBox().setCurrentIndex(panel.ruleBox().findText(name));
        EXPECT_EQ(panel.lifePlan().rule, rule);
        EXPECT_EQ(text->text().toStdString(), SpendingRuleText(rule));
        EXPECT_EQ(panel.floorBox().isEnabled(), rule != SpendingRule::Fixed);
        EXPECT_EQ(panel.expectedBox().isVisibleTo(&panel), rule == SpendingRule::Vpw);
    }
    const std::string before = ScheduleCsv(table(yby));
    type(panel.floorBox(), "30000");
    type(panel.ceilingBox(), "20000");
    EXPECT_EQ(panel.problem().toStdString(),
              "The ceiling must not be below the floor. Until it is mended the table follows "
              "your plan as it was before.");
    type(panel.ceilingBox(), "90000");
    type(panel.expectedBox(), "2.5");
    EXPECT_EQ(panel.problem(), "");
    EXPECT_EQ(panel.lifePlan().floorToday, Extended(30000));
    EXPECT_EQ(panel.lifePlan().ceilingToday, Extended(90000));
    EXPECT_EQ(panel.lifePlan().expectedReturn, fp::div(Extended(25), Extended(1000)));
    EXPECT_NE(ScheduleCsv(table(yby)), before);
}

// Compare methods puts every method in the table's place, the plan's own
// marked, worked out off the window's thread in the markets shown; a plan
// changed meanwhile is compared again.
TEST_F(YourPlan, CompareMethodsShowsEveryMethodWithThePlansOwnMarked) {
    YearByYearWindow& yby = open();
    settle(yby);
    auto* compare = yby.findChild<QPushButton*>("CompareMethods");
    ASSERT_NE(compare, nullptr);
    compare->click();
    MethodsPanel& methods = yby.methods();
    EXPECT_TRUE(methods.isVisible());
    EXPECT_FALSE(yby.findChild<QTableView*>("ScheduleTable")->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !methods.running(); }, 30000));
    const QTableWidget& table = methods.table();
    ASSERT_EQ(table.rowCount(), static_cast<int>(SpendingRuleNames.size()));
    EXPECT_EQ(table.item(0, 0)->text(), "▸ fixed");
    EXPECT_TRUE(table.item(0, 0)->font().bold());
    EXPECT_EQ(table.item(4, 0)->text(), "vpw");
    EXPECT_EQ(table.item(4, 1)->text(), "no floor");
    EXPECT_TRUE(methods.status().startsWith("Each method in the same "))
        << methods.status().toStdString();

    LifePlanPanel& panel = yby.lifePlan();
    panel.setOpen(true);
    panel.ruleBox().setCurrentIndex(panel.ruleBox().findText("vpw"));
    type(panel.floorBox(), "1000");
    settle(yby);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !methods.running(); }, 30000));
    EXPECT_EQ(table.item(4, 0)->text(), "▸ vpw");
    EXPECT_TRUE(table.item(4, 1)->text().endsWith(" %")) << table.item(4, 1)->text().toStdString();
    compare->click();
    EXPECT_TRUE(yby.findChild<QTableView*>("ScheduleTable")->isVisible());
}

TEST_F(YourPlan, TheInputsComeBackAfterARestart) {
    LifePlanTexts typed;
    {
        YearByYearWindow& yby = open();
        LifePlanPanel& panel = yby.lifePlan();
        panel.setOpen(true);
        type(panel.ageBox(), "40");
        type(panel.growthBox(), "2");
        type(panel.spendBox(), "28000");
        panel.ruleBox().setCurrentIndex(2);
        type(panel.floorBox(), "20000");
        type(panel.ceilingBox(), "45000");
        panel.incomes().addButton().click();
        panel.incomes().table().item(0, 0)->setText("Rent");
        panel.incomes().table().item(0, 4)->setCheckState(Qt::Unchecked);
        panel.oneOffs().addButton().click();
        panel.oneOffs().table().item(0, 0)->setText("-5000");
        panel.oneOffs().table().item(0, 1)->setText("x");  // a bad entry is kept too
        typed = panel.texts();
        window.reset();
    }
    EXPECT_EQ(LoadLifePlanSettings().texts, typed);
    YearByYearWindow& yby = open();
    EXPECT_EQ(yby.lifePlan().texts(), typed);
    EXPECT_TRUE(yby.lifePlan().isOpen());
    EXPECT_EQ(yby.lifePlan().problem().toStdString(),
              "One-off sum 1, year: \"x\" is not a year (1, 2, …) or an age (a67). Until it is "
              "mended the table follows your plan as it was before.");
    EXPECT_EQ(yby.lifePlan().ruleBox().currentText(), "guardrails");
    EXPECT_TRUE(yby.findChild<QLabel*>("SpendingRuleText")->text().startsWith("Guardrails:"));
}

// With Your plan changing the money, Year by Year and the main window's
// results say in one line that the four results are of the six values
// alone, with Your plan's own figures; hidden, the window keeps the results'
// tooltips current; with Your plan neutral again, both say nothing of it.
TEST_F(YourPlan, SaysWhyItsFiguresDifferFromTheMainWindows) {
    YearByYearWindow& yby = open();
    const QString alone = "The main window's four results are of the six values alone.";
    EXPECT_FALSE(yby.noteText().startsWith(alone));
    EXPECT_TRUE(edit("Edit3").toolTip().isEmpty());

    LifePlanTexts texts;
    texts.age = "40";
    texts.growth = "3";
    yby.lifePlan().setTexts(texts);
    EXPECT_TRUE(yby.noteText().startsWith(alone)) << yby.noteText().toStdString();
    EXPECT_TRUE(yby.noteText().contains("at age 87, in ")) << yby.noteText().toStdString();
    for (const char* result : {"Edit3", "Edit4", "Edit5", "Edit6"})
        EXPECT_EQ(edit(result).toolTip(), yby.noteText()) << result;

    yby.hide();
    edit("Edit11").setText("25");
    EXPECT_TRUE(edit("Edit6").toolTip().startsWith(alone));
    EXPECT_FALSE(edit("Edit6").toolTip().contains("at age 87,")) << "not the plan before";
    yby.lifePlan().setTexts({});
    EXPECT_TRUE(edit("Edit6").toolTip().isEmpty());
}

// However it is filled, "Your plan" holds at most its rows and its texts at
// most their characters, and Year by Year's settings stay small enough to
// be read back at the next start.
TEST_F(YourPlan, TheFullestInputsStaySmallEnoughToBeReadBack) {
    std::string longest;
    for (int k = 0; k < 2000; ++k) longest += "\u20ac";  // three bytes each
    LifePlanTexts fullest;
    fullest.age = fullest.growth = fullest.spend = longest;
    fullest.incomes.assign(
        MaxIncomes + 5,
        {.name = longest, .amount = longest, .from = longest, .to = longest, .indexed = false});
    fullest.oneOffs.assign(MaxOneOffs + 5, {.amount = longest, .at = longest});
    {
        YearByYearWindow& yby = open();
        LifePlanPanel& panel = yby.lifePlan();
        panel.setTexts(fullest);
        EXPECT_EQ(panel.incomes().table().rowCount(), static_cast<int>(MaxIncomes));
        EXPECT_EQ(panel.oneOffs().table().rowCount(), static_cast<int>(MaxOneOffs));
        EXPECT_FALSE(panel.incomes().addButton().isEnabled());
        panel.incomes().addButton().click();
        EXPECT_EQ(panel.incomes().table().rowCount(), static_cast<int>(MaxIncomes));
        EXPECT_EQ(panel.incomes().table().item(0, 0)->text().size(), MaxLifePlanText);
        EXPECT_EQ(panel.spendBox().text().size(), MaxLifePlanText);
        panel.incomes().table().setCurrentCell(0, 0);
        panel.incomes().removeButton().click();
        EXPECT_TRUE(panel.incomes().addButton().isEnabled());
    }
    // Given straight to the settings, the same.
    ASSERT_TRUE(SaveLifePlanSettings({.texts = fullest, .open = true}));
    EXPECT_LT(QFileInfo(YearByYearSettingsPath()).size(), 1 << 20);
    EXPECT_TRUE(YearByYearSettingsRefusal().isEmpty());
    const LifePlanTexts kept = LoadLifePlanSettings().texts;
    ASSERT_EQ(kept.incomes.size(), MaxIncomes);
    EXPECT_EQ(kept.oneOffs.size(), MaxOneOffs);
    EXPECT_EQ(QString::fromStdString(kept.incomes.back().to).size(), MaxLifePlanText);
}

// Beside the main window on a 1280 × 800 screen the window has about 750 by
// 740 pixels; with "Your plan" open, the rule written out over two lines and
// a row in each table, the chart keeps its height and eight whole rows of the
// table show under it.
TEST_F(YourPlan, OpenItLeavesTheChartAndEightRowsOnASmallScreen) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.setOpen(true);
    panel.ruleBox().setCurrentIndex(2);
    panel.incomes().addButton().click();
    panel.oneOffs().addButton().click();
    const QSize room(750, 740);
    EXPECT_LE(yby.minimumSizeHint().height(), room.height());
    yby.resize(room);
    QCoreApplication::processEvents();
    const auto* table = yby.findChild<QTableView*>("ScheduleTable");
    const auto* chart = yby.findChild<QWidget*>("ScheduleChart");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(yby.height(), room.height());
    EXPECT_GE(chart->height(), chart->minimumHeight());
    EXPECT_GE(table->viewport()->height(), 8 * table->verticalHeader()->defaultSectionSize());
}

// The most the window shows at once, history's markets with their two-line
// sentences and a note of two lines under the table, still fits that room:
// every line of text is whole, nothing is drawn over anything else, and the
// chart is what gives way.
TEST_F(YourPlan, EveryPartIsWholeAndApartOnASmallScreen) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.setOpen(true);
    panel.ruleBox().setCurrentIndex(2);
    panel.incomes().addButton().click();
    panel.oneOffs().addButton().click();
    yby.simulation().marketsBox().setCurrentIndex(1);
    edit("Edit9").setText("2");
    edit("Edit11").setText("35");
    settle(yby);
    const QSize room(750, 740);
    yby.resize(room);
    QCoreApplication::processEvents();
    EXPECT_EQ(yby.height(), room.height());
    ASSERT_GE(yby.noteText().size(), 150) << "the note should take two lines";

    std::vector<const QWidget*> parts;
    for (const QWidget* part : yby.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (part->isVisible()) parts.push_back(part);
    for (std::size_t a = 0; a < parts.size(); ++a) {
        EXPECT_TRUE(yby.rect().contains(parts[a]->geometry())) << Named(parts[a]);
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_FALSE(parts[a]->geometry().intersects(parts[b]->geometry()))
                << Named(parts[a]) << " over " << Named(parts[b]);
    }
    for (const QLabel* label : yby.findChildren<QLabel*>()) {
        if (label->isVisible() && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << Named(label) << ": " << label->text().toStdString();
        }
    }
}

// Tab runs from "Your plan" through every input and both tables with their
// buttons, then on to the markets; every stop has a name a screen reader says.
TEST_F(YourPlan, TabReachesEveryInputWithItsName) {
    YearByYearWindow& yby = open();
    LifePlanPanel& panel = yby.lifePlan();
    panel.setOpen(true);
    panel.incomes().addButton().click();
    panel.oneOffs().addButton().click();
    yby.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&yby));
    panel.openButton().setFocus();
    const QWidget* stops[] = {&panel.ageBox(),
                              &panel.growthBox(),
                              &panel.spendBox(),
                              &panel.ruleBox(),
                              &panel.incomes().table(),
                              &panel.incomes().addButton(),
                              &panel.incomes().removeButton(),
                              &panel.oneOffs().table(),
                              &panel.oneOffs().addButton(),
                              &panel.oneOffs().removeButton(),
                              &yby.simulation().marketsBox()};
    for (const QWidget* stop : stops) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), stop)
            << "at " << QApplication::focusWidget()->metaObject()->className() << " for "
            << stop->metaObject()->className() << " " << stop->accessibleName().toStdString();
        EXPECT_FALSE(stop->accessibleName().isEmpty()) << stop->metaObject()->className();
    }
}

}  // namespace
}  // namespace nestora::testing
