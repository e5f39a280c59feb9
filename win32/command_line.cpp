// SPDX-License-Identifier: MIT
#include "win32/command_line.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "command/command_line.h"

namespace nestora::win32 {

bool WantsCommandLine(const std::vector<std::string>& args) {
    return !args.empty() && !(args.size() == 1 && IsPlanDocumentArgument(args[0]));
}

void AttachStandardStreams() {
    // A program of the window subsystem gets the handles it was started
    // with (a redirection, a pipe); started from a console without one, it
    // has none and borrows the console of the process that started it.
    const auto has = [](DWORD which) {
        const HANDLE handle = ::GetStdHandle(which);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    };
    if (!has(STD_OUTPUT_HANDLE) || !has(STD_ERROR_HANDLE)) {
        if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
            if (!has(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
            if (!has(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
        }
    }
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace nestora::win32
