// SPDX-License-Identifier: MIT
// What the command line asks for: the arguments turned into one command, or
// a usage error. Every argument is known or refused: an unknown option, a
// single-dash word (-schedule), a FILE without a command that reads one, an
// option without the command it goes with, or a value that is not one the
// option takes (the option table says which). Each message names the
// argument it is about:
//   --horizon 81             "--horizon takes whole years from 1 to 80."
//   --stocks 60 --schedule   "--stocks goes with --history or --history-starts."
//   --lump 1e4000,5          "--lump: '1e4000' is too large a sum."
#pragma once

#include <optional>
#include <span>
#include <string>

#include "command/plan_source.h"
#include "markets/history.h"
#include "markets/simulation.h"
#include "markets/solver.h"

namespace nestora {

enum class CommandKind { Help, Version, Schedule, HistoryStarts, Solve, Outcomes };

struct Command {
    CommandKind kind = CommandKind::Help;
    std::string text;                 // Help: the help text
    std::optional<std::string> file;  // the FILE given, as given
    // Schedule and Outcomes: the simulation's columns, or history's
    // (--history), or neither; HistoryStarts: always history's options.
    std::optional<SimulationOptions> simulation;
    std::optional<HistoryOptions> history;
    // Schedule, Solve and HistoryStarts: a plan document in place of the
    // settings file, and the life that the command line gives.
    PlanSource plan;
    // Solve: the quantity and the markets it is solved on (returns that do
    // not vary unless --volatility or --history says otherwise).
    SolveFor quantity = SolveFor::Draw;
    SolveOptions solve;
};

struct ParsedCommand {
    std::optional<Command> command;
    std::string usageError;
};

// `arguments` are those after the program's name; `program` is the name the
// help's usage line shows.
ParsedCommand ParseCommand(std::span<const std::string> arguments, const std::string& program);

}  // namespace nestora
