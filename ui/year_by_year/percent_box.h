// SPDX-License-Identifier: MIT
// A percent of the markets (the volatility, history's stock share): the
// arrows step by whole percents, typing takes MarketPercentDecimals
// decimals (12.345), and the box shows no more digits than the value has
// ("12", "33.3"), so that what a plan document holds is what the box shows.
#pragma once

#include <QDoubleSpinBox>
#include <QLocale>

#include "markets/simulation_options.h"

namespace nestora {

class PercentBox : public QDoubleSpinBox {
  public:
    explicit PercentBox(QWidget* parent = nullptr) : QDoubleSpinBox(parent) {
        setDecimals(MarketPercentDecimals);
        setSingleStep(1);
    }

    // As wide as the longest value with every decimal ("50.000"): the
    // spin box measures only the shortest texts that textFromValue gives.
    QSize sizeHint() const override { return Wider(QDoubleSpinBox::sizeHint()); }
    QSize minimumSizeHint() const override { return Wider(QDoubleSpinBox::minimumSizeHint()); }

    QString textFromValue(double value) const override {
        QString text = locale().toString(value, 'f', MarketPercentDecimals);
        const QString point = locale().decimalPoint();
        if (text.contains(point)) {
            while (text.endsWith('0')) text.chop(1);
            if (text.endsWith(point)) text.chop(point.size());
        }
        return text;
    }

  private:
    QSize Wider(QSize size) const {
        const QString decimals = locale().decimalPoint() + QString(MarketPercentDecimals, '0');
        return {size.width() + fontMetrics().horizontalAdvance(decimals), size.height()};
    }
};

}  // namespace nestora
