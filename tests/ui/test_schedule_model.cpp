// SPDX-License-Identifier: MIT
// The Year by Year table as the user reads it: numbers in the user's locale,
// right-aligned, while the cells keep the texts the CSV file writes.
#include <gtest/gtest.h>

#include <QLocale>
#include <array>

#include "texts/schedule_table.h"
#include "ui/year_by_year/schedule_model.h"

namespace nestora::testing {
namespace {

// Sets the default locale for one test's lifetime and puts the previous one back on destruction;
// copying is deleted so that the restore happens exactly once.
class LocaleAs {
  public:
    explicit LocaleAs(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleAs() { QLocale::setDefault(saved_); }
    LocaleAs(const LocaleAs&) = delete;
    LocaleAs& operator=(const LocaleAs&) = delete;

  private:
    // Default-constructed before the constructor body runs, so it captures the default locale as
    // it was before setDefault; the destructor restores this value.
    QLocale saved_;
};

TEST(ScheduleModelTest, ShowsNumbersInTheUsersLocaleAndKeepsTheFileTexts) {
    // In German "." groups thousands and "," marks decimals, so the shown texts differ from the
    // CSV texts: 1234567 becomes "1.234.567" and 0.8412 becomes "0,8412".
    const LocaleAs german(QLocale(QLocale::German, QLocale::Germany));
    ScheduleTable table;
    table.columns = {
        {"year", "Year"}, {"phase", "Phase"}, {"balance", "Balance"}, {"funded", "Funded share"}};
    table.rows = {
        {CountCell(12), LabelCell("saving", "Saving"), MoneyCell(1234567.0L), ShareCell("0.8412")}};
    ScheduleModel model;
    model.setTable(table);

    struct Shown {
        const char* text;
        const char* file;
        Qt::Alignment alignment;
    };
    const std::array<Shown, 4> shown = {{
        {"12", "12", Qt::AlignRight | Qt::AlignVCenter},
        {"Saving", "saving", Qt::AlignLeft | Qt::AlignVCenter},
        {"1.234.567", "1234567", Qt::AlignRight | Qt::AlignVCenter},
        {"0,8412", "0.8412", Qt::AlignRight | Qt::AlignVCenter},
    }};
    for (int c = 0; c < 4; ++c) {
        const Shown& want = shown[static_cast<std::size_t>(c)];
        const QModelIndex index = model.index(0, c);
        EXPECT_EQ(model.data(index).toString(), want.text) << "column " << c;
        EXPECT_EQ(model.data(index, Qt::TextAlignmentRole).value<Qt::Alignment>(), want.alignment)
            << "column " << c;
        // The model's table still holds the file texts, so the locale changes only what data()
        // shows.
        EXPECT_EQ(model.table().rows[0][static_cast<std::size_t>(c)].text, want.file)
            << "column " << c;
    }
}

}  // namespace
}  // namespace nestora::testing
