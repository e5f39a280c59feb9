// SPDX-License-Identifier: MIT
#include "ui/program.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <string>
#include <utility>

#include "number/arith.h"
#include "number/locale_separator.h"
#include "projection/catch_point.h"
#include "settings/one_window.h"
#include "ui/close_signals.h"
#include "ui/icons.h"
#include "ui/nestora_window.h"
#include "ui/qt_desktop.h"
#include "ui/single_instance.h"

namespace nestora {

namespace {

// Said on standard error and in the error box, for a start that runs no window.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "nestora: %s\n", message.c_str());
    QtDesktop desktop;
    desktop.errorBox(
        ProgramTitle(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString()),
        message);
    return 1;
}

}  // namespace

int RunNestora(QApplication& app, SettingsLocation settings,
               const std::function<void(QWidget&)>& beforeLoop, const std::string& plan) {
    InitArithmetic();
    QApplication::setWindowIcon(WindowIcon());
    // From here a close signal ends the program: before the window runs, once
    // the plan is saved.
    CloseOnSignals closeOnSignals;

    // One window per settings file: a later start shows the running one.
    SingleInstance instance(settings.path);
    if (!instance.problem().empty()) return Refuse(instance.problem());
    if (!instance.first()) {
        if (instance.askFirstToShow(HandOverWaitMs, plan)) return 0;
        return Refuse(UnansweredWindowMessage(settings.path, instance.holder()));
    }

    QtDesktop desktop;
    TNestoraF main(desktop, std::move(settings), ReadLocaleDecimalSeparator());
    instance.onShowRequest([&main](const std::string& document) {
        main.bringToFront();
        if (!document.empty()) main.openPlan(document);
    });
    if (!closeOnSignals.signalled()) main.show();
    // A signal while a start-up box was up: the close's save, and the end.
    if (closeOnSignals.signalled()) return main.FormClose() ? 0 : 1;
    closeOnSignals.closes(main);
    if (!plan.empty()) QTimer::singleShot(0, &main, [&main, &plan] { main.openPlan(plan); });
    if (beforeLoop) beforeLoop(main);
    return app.exec();
}

}  // namespace nestora
