// SPDX-License-Identifier: MIT
// The Qt program's arguments. Started without arguments (or with Qt's own
// window options alone: -platform, -style, ...) it opens its window; with
// one plan document, the window on that document; with anything else it
// answers the command line (command/command_line.h) and ends, needing no
// display, so the choice is made before any application object exists.
#pragma once

#include <string>

namespace nestora {

// False when the arguments are Qt's own window options or there are none,
// or those and one plan document (PlanDocumentArgument).
bool WantsCommandLine(int argc, const char* const* argv);

// The plan document the window is to start on: the one argument besides
// Qt's own options when it names a file ending in ".nestora"; empty when
// there is none.
std::string PlanDocumentArgument(int argc, const char* const* argv);

// Answers the command line on the standard streams and gives the exit
// status. Needs the application object (where the program's own settings
// file is follows from the program's path).
int RunCommandLine(int argc, const char* const* argv);

}  // namespace nestora
