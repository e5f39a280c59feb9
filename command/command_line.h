// SPDX-License-Identifier: MIT
// The command line that both programs answer, without a window, on the
// standard streams:
//
//   nestora --schedule            the schedule of the program's own settings
//   nestora --schedule plan.fig   the schedule of that settings file
//   nestora --schedule --history  with history's columns
//   nestora --solve draw          the largest draw the markets bear (also
//                                 spend, retire, saving)
//   nestora --history-starts      each start year of history and its outcome
//   nestora --help, --version
//
// Every error goes to the error stream in lines that begin "nestora: " and
// name the file or the option. Exit status: 0 done, 1 a report on the error
// stream (a settings file the window would complain about, a failed
// write), 2 a usage error (an argument it does not know, a value out of
// range), 3 a plan longer than history's data, or no value that reaches
// the success level.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "number/platform_file.h"

namespace nestora {

// Runs `arguments` (those after the program's name) and gives the exit
// status. `program` is the name the help's usage line shows; `ownSettings`
// the settings file a command reads when it names none.
int RunCommandLine(std::span<const std::string> arguments, const std::string& program,
                   const std::string& ownSettings, std::ostream& out, std::ostream& err,
                   FileSystem& files = SystemFiles());

// True when `argument`, given alone, names a plan document for the window to
// start on ("nestora retire.nestora") rather than a command line to answer:
// not an option, and a name ending in ".nestora" with something before it.
bool IsPlanDocumentArgument(std::string_view argument);

}  // namespace nestora
