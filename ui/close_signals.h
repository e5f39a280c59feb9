// SPDX-License-Identifier: MIT
// SIGTERM (a log-out without a session manager, kill), SIGHUP (the terminal
// that started the program goes away) and SIGINT (Ctrl+C) close the main
// window as its close box does: the plan is saved, and the program ends with
// status 0 (or, when the save fails, the error box and its question come up,
// and a second signal while they are up ends the program with status 1,
// unsaved, so that nobody has to kill it outright).
//
// Nothing happens inside the signal handler but one write of a byte to a
// pipe of the program's own; the message loop watches the pipe's other end
// and closes the window from there, where any work is safe.
//
// During the start-up, before the window runs (a box about the settings
// file may be up), a signal is kept and every loop running is left: the
// start-up asks signalled() and, when it was, saves and ends instead of
// running the window.
#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace nestora {

class CloseOnSignals : public QObject {
  public:
    // Installs the handlers for as long as this object lives. Only one may
    // live at a time.
    CloseOnSignals();
    // The same, then closes(window).
    explicit CloseOnSignals(QWidget& window);
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

    // From now on a signal closes `window`, which must outlive this object.
    void closes(QWidget& window) { window_ = &window; }
    // True once a signal came before a window was given.
    bool signalled() const { return early_; }

    // False when the pipe or the handlers could not be set up.
    bool ready() const { return notifier_ != nullptr; }

  private:
    void arrived();

    QWidget* window_ = nullptr;
    bool early_ = false;
    QSocketNotifier* notifier_ = nullptr;
    bool closing_ = false;
};

}  // namespace nestora
