// SPDX-License-Identifier: MIT
// Year by Year by the keyboard alone: Tab walks every control once and
// leaves the table for the buttons under it, and Escape closes the window.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <set>
#include <vector>

#include "ui/year_by_year/life_plan_panel.h"
#include "ui/year_by_year/life_plan_tables.h"
#include "ui/year_by_year_fixture.h"

namespace nestora::testing {
namespace {

class YearByYearKeys : public YearByYearTest {
  protected:
    // The window with every part open: Your plan with a row in each table,
    // and simulated markets.
    YearByYearWindow& openWhole() {
        YearByYearWindow& yby = open();
        LifePlanPanel& panel = yby.lifePlan();
        panel.setOpen(true);
        panel.incomes().addButton().click();
        panel.oneOffs().addButton().click();
        yby.simulation().volatilityBox().setValue(12);
        settle(yby);
        yby.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&yby));
        return yby;
    }

    // Every control of the window that Tab should reach.
    static std::set<QWidget*> Reachable(QWidget& window) {
        std::set<QWidget*> controls;
        for (QWidget* child : window.findChildren<QWidget*>())
            if ((child->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                child->isVisibleTo(&window) && child->isEnabled() && child->focusProxy() == nullptr)
                controls.insert(child);
        return controls;
    }
};

std::string Described(const QWidget* widget) {
    return std::string(widget->metaObject()->className()) + " \"" +
           widget->accessibleName().toStdString() + "\"";
}

TEST_F(YearByYearKeys, TabReachesEveryControlOnceEachWithAName) {
    YearByYearWindow& yby = openWhole();
    yby.table().setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &yby.table());
    std::vector<QWidget*> stops{&yby.table()};
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        if (now == stops.front()) break;
        for (const QWidget* before : stops) ASSERT_NE(now, before) << "twice: " << Described(now);
        stops.push_back(now);
    }
    ASSERT_EQ(QApplication::focusWidget(), stops.front()) << "Tab never came back to the table";

    // From the table straight on to the check box and the buttons under it.
    ASSERT_GE(stops.size(), 2u);
    EXPECT_NE(qobject_cast<QCheckBox*>(stops[1]), nullptr) << Described(stops[1]);

    const std::set<QWidget*> reached(stops.begin(), stops.end());
    for (QWidget* control : Reachable(yby))
        EXPECT_TRUE(reached.count(control)) << "never reached: " << Described(control);
    for (const QWidget* stop : stops) {
        const auto* button = qobject_cast<const QAbstractButton*>(stop);
        const bool named =
            !stop->accessibleName().isEmpty() || (button != nullptr && !button->text().isEmpty());
        EXPECT_TRUE(named) << "no name: " << Described(stop);
    }
}

TEST_F(YearByYearKeys, ArrowsMoveInsideTheTable) {
    YearByYearWindow& yby = openWhole();
    QTableView& table = yby.table();
    table.setFocus();
    table.setCurrentIndex(table.model()->index(0, 0));
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Right);
    EXPECT_EQ(table.currentIndex().row(), 1);
    EXPECT_EQ(table.currentIndex().column(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &table);
}

// Escape closes the window from wherever the focus is, except where a
// control takes it for itself: an open list closes first.
TEST_F(YearByYearKeys, EscapeClosesTheWindow) {
    YearByYearWindow& yby = openWhole();
    QWidget* const from[] = {&yby.table(), &yby.lifePlan().ageBox(),
                             &yby.simulation().volatilityBox()};
    for (QWidget* focus : from) {
        if (!yby.isVisible()) {
            yby.show();
            yby.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&yby));
        }
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(yby.isVisible()) << "from " << Described(focus);
    }
    EXPECT_TRUE(window->isVisible());

    yby.show();
    yby.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&yby));
    QComboBox& markets = yby.simulation().marketsBox();
    markets.setFocus();
    markets.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_TRUE(yby.isVisible());
}

}  // namespace
}  // namespace nestora::testing
