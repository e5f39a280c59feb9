// SPDX-License-Identifier: MIT
// Escape closes a window of the program's own, as it closes a dialog: a key
// that no control of the window takes (an open list or a cell being edited
// takes its own Escape) reaches the window and closes it. Written here in
// full, since the Year by Year library, which takes no code from ui/, uses
// it too.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace nestora {

class EscapeCloses : public QObject {
  public:
    // Closes `window` on an Escape that its controls leave to it.
    static void Install(QWidget& window) { window.installEventFilter(new EscapeCloses(window)); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                window_.close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    explicit EscapeCloses(QWidget& window) : QObject(&window), window_(window) {}

    QWidget& window_;
};

}  // namespace nestora
