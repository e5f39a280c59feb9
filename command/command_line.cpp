// SPDX-License-Identifier: MIT
#include "command/command_line.h"

#include <cerrno>
#include <cstring>

#include "command/command.h"
#include "command/schedule_command.h"
#include "document/plan_document.h"
#include "number/arith.h"

namespace nestora {

namespace {

// Prints the message, then a line pointing to --help, and returns 2, the status kept for usage
// errors.
int UsageError(const std::string& text, std::ostream& err) {
    err << "nestora: " << text << "\nTry 'nestora --help'.\n";
    return 2;
}

// Writes `text`; a failed write (a full disk, a closed stream) is reported
// with the system's reason and gives status 1.
int WriteOut(const std::string& text, const char* what, std::ostream& out, std::ostream& err) {
    // errno is cleared first so that a value left over from an earlier call is not reported as the
    // cause of this write. If the stream fails without setting errno, the message ends without a
    // reason.
    errno = 0;
    out << text;
    out.flush();
    // The stream is checked after the flush, so a failure that only shows when buffered output
    // reaches the device still gives status 1.
    if (out) return 0;
    const int cause = errno;
    err << "nestora: standard output: " << what << " could not be written"
        << (cause != 0 ? std::string(": ") + std::strerror(cause) : std::string()) << ".\n";
    return 1;
}

// --schedule, --solve or --history-starts, on the FILE given or the
// program's own.
int RunTable(const Command& command, const std::string& ownSettings, std::ostream& out,
             std::ostream& err, FileSystem& files) {
    // Arithmetic is set up only on this path; help and version return before RunTable is reached.
    InitArithmetic();
    // mustExist is true only when a FILE was named. Without one, ownSettings is read and false is
    // passed on.
    const bool mustExist = command.file.has_value();
    const std::string path = mustExist ? *command.file : ownSettings;
    switch (command.kind) {
        case CommandKind::HistoryStarts:
            // The dereference relies on the parser filling history for this kind, as Command's
            // field comment says.
            return RunHistoryStartsCommand(path, mustExist, out, err, *command.history, files,
                                           command.plan);
        case CommandKind::Solve:
            return RunSolveCommand(path, mustExist, out, err, command.quantity, command.solve,
                                   files, command.plan);
        case CommandKind::Outcomes:
            return RunOutcomesCommand(path, mustExist, out, err, files, command.simulation,
                                      command.history, command.plan);
        // The default case is Schedule. Help and Version never get here, because RunCommandLine
        // returns for them first.
        default:
            return RunScheduleCommand(path, mustExist, out, err, files, command.simulation,
                                      command.history, command.plan);
    }
}

}  // namespace

int RunCommandLine(std::span<const std::string> arguments, const std::string& program,
                   const std::string& ownSettings, std::ostream& out, std::ostream& err,
                   FileSystem& files) {
    const ParsedCommand parsed = ParseCommand(arguments, program);
    // A failed parse writes nothing to `out`; only the usage error reaches `err`.
    if (!parsed.command) return UsageError(parsed.usageError, err);
    const Command& command = *parsed.command;
    switch (command.kind) {
        case CommandKind::Help:
            return WriteOut(command.text, "The help", out, err);
        case CommandKind::Version:
            return WriteOut("nestora " NESTORA_VERSION "\n", "The version", out, err);
        case CommandKind::Schedule:
        case CommandKind::Solve:
        case CommandKind::HistoryStarts:
        case CommandKind::Outcomes:
            break;
    }
    return RunTable(command, ownSettings, out, err, files);
}

// "retire.nestora" is true. ".nestora" alone is false, because the name must be longer than the
// extension. "-x.nestora" is false because it reads as an option.
bool IsPlanDocumentArgument(std::string_view argument) {
    const std::string_view extension = PlanDocumentExtension;
    return !argument.starts_with('-') && argument.size() > extension.size() &&
           argument.ends_with(extension);
}

}  // namespace nestora
