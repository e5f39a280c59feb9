// SPDX-License-Identifier: MIT
// nestora.exe's command line is the Linux program's (command/command_line.h):
// the same options, the same CSV on standard output, the same messages and
// exit status. Started from a console, the program writes to that console;
// with its output redirected, to the file or pipe it was given. No window
// opens.
#pragma once

#include <string>
#include <vector>

namespace nestora::win32 {

// Any argument but one plan document ("nestora.exe retire.nestora", which
// the window starts on): any other file named without an option is the
// command line's to refuse, with the Linux program's words and status
// ("nestora.exe plan.fig" is a usage error there as here).
bool WantsCommandLine(const std::vector<std::string>& args);

// Binds the C runtime's standard streams to the handles the program was
// started with, or else to the console of the process that started it,
// in binary mode, so that the CSV's lines end in LF as on Linux.
void AttachStandardStreams();

}  // namespace nestora::win32
