// SPDX-License-Identifier: MIT
// nestora.exe: the command line when asked for, otherwise the two windows
// and the message loop. The help window is made hidden after the main window;
// the main window shows, FormShow first, in the state Windows asks for.
// "nestora.exe FILE.nestora" starts the window on that plan document, or
// hands it to the window that runs on the same settings file.
// windows.h first: the other Windows headers build on it.
#include <windows.h>
// clang-format off
#include <commctrl.h>
#include <shellapi.h>
// clang-format on

#include <iostream>
#include <string>
#include <vector>

#include "command/command_line.h"
#include "number/arith.h"
#include "projection/catch_point.h"
#include "settings/one_window.h"
#include "settings/settings_location.h"
#include "win32/command_line.h"
#include "win32/help_window.h"
#include "win32/locale.h"
#include "win32/main_window.h"
#include "win32/one_window.h"
#include "win32/wide_text.h"

namespace {

std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int k = 1; k < count; ++k) args.push_back(nestora::win32::Utf8(wide[k]));
    ::LocalFree(wide);
    return args;
}

std::string ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return nestora::win32::Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    using namespace nestora;
    const std::string program = ExecutablePath();
    const SettingsLocation settings = ChooseSettingsLocation(program, ProcessHomeFolders());
    const std::vector<std::string> args = Arguments();
    if (win32::WantsCommandLine(args)) {
        win32::AttachStandardStreams();
        return RunCommandLine(args, "nestora", settings.path, std::cout, std::cerr);
    }
    // The document the window starts on, named in full: a window that runs
    // already has another current folder.
    const std::string plan = args.empty() ? std::string() : win32::FullPath(args[0]);

    InitArithmetic();
    win32::Win32Desktop desktop;
    // One window per settings file: a later start hands its document to the
    // running one.
    win32::OneWindow one(instance, settings.path);
    if (!one.first()) {
        if (one.handOver(plan, HandOverWaitMs)) return 0;
        desktop.errorBox(ProgramTitle(program),
                         ErrorBoxText(UnansweredWindowMessage(settings.path, one.holder())));
        return 1;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    win32::MainWindow main(instance, desktop, settings, ProgramTitle(program));
    win32::HelpWindow help(instance);
    main.setHelpWindow(&help);
    one.onRequest([&main](const std::string& document) {
        main.bringToFront();
        if (!document.empty()) main.openPlan(document);
    });
    main.firstShow(show);
    if (!plan.empty()) one.request(plan);

    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (main.dialogMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
