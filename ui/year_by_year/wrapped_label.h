// SPDX-License-Identifier: MIT
// A word-wrapped text that claims the height of all its lines at the width
// it has: a layout then gives it that height (the chart gives way) instead
// of drawing it over the table beneath, as a plain wrapped QLabel, whose
// minimum is one line, lets happen in a window too short for everything.
#pragma once

#include <QLabel>
#include <QResizeEvent>

namespace nestora {

class WrappedLabel : public QLabel {
  public:
    explicit WrappedLabel(const QString& text = {}, QWidget* parent = nullptr)
        : QLabel(text, parent) {
        setWordWrap(true);
    }

    QSize minimumSizeHint() const override {
        const QSize base = QLabel::minimumSizeHint();
        if (width() <= 0 || text().isEmpty()) return base;
        return {base.width(), std::max(base.height(), heightForWidth(width()))};
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width()) updateGeometry();
    }
};

}  // namespace nestora
