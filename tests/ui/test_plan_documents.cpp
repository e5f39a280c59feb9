// SPDX-License-Identifier: MIT
// Plan documents from the main window's File menu, offscreen: a saved plan
// opens again with every input as it was; a damaged or newer document is
// named in the error box and leaves the screen as it was.
#include <unistd.h>

#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <string>

#include "document/plan_document.h"
#include "ui/year_by_year/life_plan_panel.h"
#include "ui/year_by_year/life_plan_tables.h"
#include "ui/year_by_year/solve_line.h"
#include "ui/year_by_year_fixture.h"

namespace nestora::testing {
namespace {

class PlanDocuments : public YearByYearTest {
  protected:
    struct Screen {
        EntryTexts fields;
        ResultTexts results;
        LifePlanTexts life;
        int markets;
        double stocks, volatility;
        int horizon;
        bool operator==(const Screen&) const = default;
    };
    Screen screen(const YearByYearWindow& yby) const {
        const SimulationPanel& markets = yby.simulation();
        return {entryTexts(),
                resultTexts(),
                yby.lifePlan().texts(),
                markets.marketsBox().currentIndex(),
                markets.stocksBox().value(),
                markets.volatilityBox().value(),
                markets.horizonBox().value()};
    }
    // Types a plan and every input of Year by Year.
    void fillIn(YearByYearWindow& yby) {
        edit("Edit1").setText("65000");
        edit("Edit11").setText("18");
        LifePlanTexts life;
        life.age = "47";
        life.growth = "2.5";
        life.spend = "41000";
        life.rule = SpendingRule::Guardrails;
        life.incomes = {
            {.name = "State pension", .amount = "14000", .from = "21", .to = "", .indexed = true},
            {.name = "Annuity", .amount = "3000", .from = "19", .to = "40", .indexed = false}};
        life.oneOffs = {{.amount = "-20000", .at = "5"}, {.amount = "90000", .at = "30"}};
        yby.lifePlan().setTexts(life);
        yby.simulation().marketsBox().setCurrentIndex(1);
        yby.simulation().stocksBox().setValue(70);
        yby.simulation().volatilityBox().setValue(15);
        yby.simulation().horizonBox().setValue(35);
    }
    QTemporaryDir folder;
};

TEST_F(PlanDocuments, TheFileMenuHoldsOpenAndSaveAboveTheDesignedExit) {
    create();
    const QList<QAction*> items = window->findChild<QMenu*>("File1")->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->objectName(), "OpenPlan1");
    EXPECT_EQ(items[0]->text(), "&Open Plan…");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(items[1]->objectName(), "SavePlanAs1");
    EXPECT_EQ(items[1]->text(), "Save Plan &As…");
    EXPECT_EQ(items[1]->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->objectName(), "Exit1");
}

TEST_F(PlanDocuments, ASavedPlanOpensWithEveryInputAsItWas) {
    YearByYearWindow& yby = open();
    fillIn(yby);
    const Screen saved = screen(yby);
    ASSERT_EQ(yby.lifePlan().problem(), "");
    const QString path = folder.filePath("retire at 65");
    window->askSavePlanPath = [&](const QString&) { return path; };
    window->findChild<QAction*>("SavePlanAs1")->trigger();
    EXPECT_TRUE(QFile::exists(path + ".nestora"));  // the extension is added

    // Back to the designed plan and neutral inputs, then the document.
    edit("Edit1").setText("50000");
    edit("Edit11").setText("20");
    yby.lifePlan().setTexts({});
    yby.simulation().marketsBox().setCurrentIndex(0);
    yby.simulation().volatilityBox().setValue(12);
    ASSERT_NE(screen(yby), saved);
    window->askOpenPlanPath = [&](const QString& start) {
        EXPECT_EQ(start, folder.path());  // where the last one was saved
        return path + ".nestora";
    };
    window->findChild<QAction*>("OpenPlan1")->trigger();
    EXPECT_EQ(screen(yby), saved);
    EXPECT_TRUE(desktop.errors().empty());
    settle(yby);
    EXPECT_EQ(window->planner().plan.CurrentSavings, Extended(65000));
}

// Every input at the finest step it takes comes back from a document as it
// was typed, the seed that no box shows included; an income and a sum given
// at an age stay at that age when Age now changes afterwards.
TEST_F(PlanDocuments, EveryInputComesBackAsTypedAndAgesStayAges) {
    YearByYearWindow& yby = open();
    PlanDocument seeded;
    seeded.seed = MaxSeed;
    const std::string seededPath = folder.filePath("seeded.nestora").toStdString();
    ASSERT_EQ(WritePlanDocument(seeded, seededPath), 0);
    ASSERT_TRUE(window->openPlan(seededPath));
    edit("Edit9").setText("6.125");
    LifePlanTexts life;
    life.age = "45";
    life.growth = "2.125";
    life.spend = "41000.55";
    life.rule = SpendingRule::Percent;
    life.incomes = {
        {.name = "Pension", .amount = "24000.01", .from = "a67", .to = "a90", .indexed = false}};
    life.oneOffs = {{.amount = "-12000.5", .at = "a70"}, {.amount = "5000", .at = "3"}};
    yby.lifePlan().setTexts(life);
    yby.simulation().marketsBox().setCurrentIndex(1);
    yby.simulation().stocksBox().setValue(33.3);
    yby.simulation().volatilityBox().setValue(12.345);
    yby.simulation().horizonBox().setValue(41);
    EXPECT_EQ(yby.simulation().stocksBox().text(), "33.3");
    EXPECT_EQ(yby.simulation().volatilityBox().text(), "12.345");
    const Screen saved = screen(yby);
    const QString path = folder.filePath("typed.nestora");
    ASSERT_TRUE(window->savePlanAs(path));

    edit("Edit9").setText("8.5");
    yby.lifePlan().setTexts({});
    yby.simulation().stocksBox().setValue(60);
    yby.simulation().volatilityBox().setValue(12);
    ASSERT_TRUE(window->openPlan(path));
    EXPECT_EQ(screen(yby), saved);
    const PlanDocumentRead read = ReadPlanDocument(path.toStdString());
    ASSERT_TRUE(read.document) << read.error;
    EXPECT_EQ(read.document->seed, MaxSeed);
    EXPECT_EQ(read.document->stockPercent, 33.3);
    EXPECT_EQ(read.document->volatilityPercent, 12.345);

    // Five years older: the pension still starts at 67, the sum comes at
    // 70, the sum in year 3 stays in year 3.
    life.age = "50";
    yby.lifePlan().setTexts(life);
    ASSERT_TRUE(window->savePlanAs(path));
    ASSERT_TRUE(window->openPlan(path));
    EXPECT_EQ(yby.lifePlan().texts(), life);
    const LifePlan& older = yby.lifePlan().lifePlan();
    EXPECT_EQ(older.incomes.at(0).firstYear, 17);
    EXPECT_EQ(older.incomes.at(0).lastYear, 40);
    EXPECT_EQ(older.oneOffs.at(0).year, 20);
    EXPECT_EQ(older.oneOffs.at(1).year, 3);
    EXPECT_TRUE(desktop.errors().empty()) << desktop.errors().front();
}

// A value that the entry rules put in range is put there as if typed, and
// the window says so in words once the plan is open.
TEST_F(PlanDocuments, AValueOutOfRangeIsUsedInRangeAndSaidSo) {
    open();
    PlanDocument document;
    document.fields[4] = "30";
    document.fields[5] = "200";
    const std::string path = folder.filePath("far.nestora").toStdString();
    ASSERT_EQ(WritePlanDocument(document, path), 0);
    ASSERT_TRUE(window->openPlan(path));
    EXPECT_EQ(text("Edit8"), "25");
    EXPECT_EQ(text("Edit11"), "80");
    ASSERT_EQ(desktop.warnings().size(), 1u);
    EXPECT_EQ(desktop.warnings()[0], "The plan is open; the fields take values in their range:\n" +
                                         path + ": draw_percent 30 is above 25; 25 is used.\n" +
                                         path +
                                         ": years_to_retirement 200 is above 80; 80 is used.");
}

// The solver's question is of the document's markets: opening one that
// turns simulated markets into history asks it of history's stretches.
TEST_F(PlanDocuments, TheSolveLineAsksItsQuestionOfTheDocumentsMarkets) {
    YearByYearWindow& yby = open();
    settle(yby);
    ASSERT_NE(yby.solve().sentence().indexOf("markets"), -1)
        << yby.solve().sentence().toStdString();
    PlanDocument document;
    document.markets = PlanMarkets::History;
    const std::string path = folder.filePath("history.nestora").toStdString();
    ASSERT_EQ(WritePlanDocument(document, path), 0);
    ASSERT_TRUE(window->openPlan(path));
    settle(yby);
    EXPECT_NE(yby.solve().successBox().accessibleName().indexOf("stretches"), -1)
        << yby.solve().successBox().accessibleName().toStdString();
    EXPECT_NE(yby.solve().sentence().indexOf("history"), -1)
        << yby.solve().sentence().toStdString();
}

// A plan document opened before Year by Year was ever open puts the rest
// in its inputs all the same.
TEST_F(PlanDocuments, OpeningMakesTheYearByYearWindowWhenItIsNotThere) {
    PlanDocument document;
    document.fields[0] = "70000";
    document.life.ageNow = 50;
    document.life.incomes = {{.name = "Rent",
                              .amountToday = 5000,
                              .firstYear = 25,
                              .lastYear = std::nullopt,
                              .indexed = true}};
    document.horizon = 25;
    const std::string path = folder.filePath("plan.nestora").toStdString();
    ASSERT_EQ(WritePlanDocument(document, path), 0);
    start();
    window->setYearByYearMaker([](Planner& planner, Desktop& d, const std::string& title) {
        return new YearByYearWindow(planner, d, title);
    });
    ASSERT_TRUE(window->openPlan(QString::fromStdString(path)));
    EXPECT_EQ(text("Edit1"), "70000");
    auto* yby = dynamic_cast<YearByYearWindow*>(window->yearByYearWindow());
    ASSERT_NE(yby, nullptr);
    EXPECT_FALSE(yby->isVisible());
    EXPECT_EQ(yby->lifePlan().texts().age, "50");
    EXPECT_EQ(yby->lifePlan().lifePlan().incomes.at(0).firstYear, 25);
    EXPECT_EQ(yby->simulation().horizonBox().value(), 25);
}

// The whole document is read before anything on the screen changes: a
// document that is damaged, newer, or holds one bad value is named in the
// error box with what is wrong, and the plan on the screen stays as it was,
// whichever window is active.
TEST_F(PlanDocuments, ADamagedNewerOrBadDocumentIsNamedAndChangesNothing) {
    YearByYearWindow& yby = open();
    fillIn(yby);
    const Screen before = screen(yby);
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const std::string plain = PlanDocumentBytes(PlanDocument());
    std::string newer = plain;
    newer.replace(newer.find("\"version\": 2"), 12, "\"version\": 3");
    std::string letters = plain;
    const std::size_t savings = letters.find("\"current_savings\": \"") + 20;
    letters.replace(savings, letters.find('"', savings) - savings, "abc");
    PlanDocument crowded;
    crowded.life.incomes.resize(MaxIncomes + 1);
    PlanDocument sums;
    sums.life.oneOffs.resize(MaxOneOffs + 1);
    const Case cases[] = {
        {"cut.nestora", plain.substr(0, 80), ", line "},
        {"newer.nestora", newer, "version"},
        {"short.nestora",
         R"({"format": "nestora-plan", "version": 1, "plan": {"current_savings": "1"}})", "plan."},
        {"letters.nestora", letters, "\"plan.current_savings\""},
        {"crowded.nestora", PlanDocumentBytes(crowded), std::to_string(MaxIncomes + 1)},
        {"sums.nestora", PlanDocumentBytes(sums), std::to_string(MaxOneOffs + 1)},
    };
    for (QWidget* active : {static_cast<QWidget*>(&yby), static_cast<QWidget*>(window.get())}) {
        active->activateWindow();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const QString path = folder.filePath(c.name);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
            file.close();
            desktop.calls.clear();
            EXPECT_FALSE(window->openPlan(path));
            ASSERT_EQ(desktop.errors().size(), 1U);
            EXPECT_TRUE(desktop.warnings().empty());
            const std::string error = desktop.errors()[0];
            EXPECT_NE(error.find(path.toStdString()), std::string::npos) << error;
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_EQ(screen(yby), before);
        }
    }
}

// A file's name is the bytes the system knows it by, text or not: a
// document any program could open, Nestora opens.
TEST_F(PlanDocuments, ADocumentWhoseNameIsNotTextOpens) {
    open();
    const std::string name =
        QFile::encodeName(folder.path()).toStdString() + "/plan \xff\xfe caf\xe9.nestora";
    PlanDocument document;
    document.fields[0] = "77000";
    ASSERT_EQ(WritePlanDocument(document, name), 0);
    EXPECT_TRUE(window->openPlan(name));
    EXPECT_TRUE(desktop.errors().empty()) << desktop.errors().front();
    EXPECT_EQ(edit("Edit1").text(), "77000");
    ::unlink(name.c_str());  // a name Qt's own removal cannot give back
}

TEST_F(PlanDocuments, APlanWithABadEntryOrAFailedWriteIsNotSaved) {
    YearByYearWindow& yby = open();
    LifePlanTexts young;
    young.age = "7";
    yby.lifePlan().setTexts(young);
    const QString path = folder.filePath("bad.nestora");
    EXPECT_FALSE(window->savePlanAs(path));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(desktop.errors().size(), 1U);
    EXPECT_NE(desktop.errors()[0].find("The age must lie between 15 and 100."), std::string::npos);

    yby.lifePlan().setTexts({});
    desktop.calls.clear();
    const QString nowhere = folder.filePath("no such folder/plan.nestora");
    EXPECT_FALSE(window->savePlanAs(nowhere));
    ASSERT_EQ(desktop.errors().size(), 1U);
    EXPECT_NE(desktop.errors()[0].find("Cannot save " + nowhere.toStdString()), std::string::npos)
        << desktop.errors()[0];
}

}  // namespace
}  // namespace nestora::testing
