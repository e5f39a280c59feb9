// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <algorithm>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/program_settings.h"
#include "command/command_line.h"

namespace nestora {

namespace {

// The options QApplication takes for itself, with a value or without.
constexpr std::string_view QtValueOptions[] = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-display",         "-geometry",           "-name",          "-title",
    "-style",           "-stylesheet"};
// Options Qt takes without a value; each is dropped on its own and the argument after it is kept.
constexpr std::string_view QtFlagOptions[] = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                              "-sync"};

bool OneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The arguments that are not Qt's own window options or their values.
std::vector<std::string_view> OwnArguments(int argc, const char* const* argv) {
    std::vector<std::string_view> own;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        // The part before any '='. When there is none, find gives npos and substr keeps the whole
        // argument, so "-style=fusion" and "-style" both give "-style".
        const std::string_view name = argument.substr(0, argument.find('='));
        if (OneOf(name, QtFlagOptions)) continue;
        // A value option written without '=' takes the next argument as its value: {"-style",
        // "fusion", "a.nestora"} leaves only "a.nestora". With '=' the value is inside the
        // argument and nothing more is skipped.
        if (!OneOf(name, QtValueOptions))
            own.push_back(argument);
        else if (name.size() == argument.size())
            ++k;  // the value follows
    }
    return own;
}

}  // namespace

std::string PlanDocumentArgument(int argc, const char* const* argv) {
    const std::vector<std::string_view> own = OwnArguments(argc, argv);
    // Empty unless exactly one own argument is left and it is a plan document; two documents, or a
    // document beside anything else, give empty.
    if (own.size() != 1 || !IsPlanDocumentArgument(own[0])) return {};
    return std::string(own[0]);
}

bool WantsCommandLine(int argc, const char* const* argv) {
    // True when something besides Qt's options remains and it is not a lone plan document; in
    // every other case main opens the window.
    return !OwnArguments(argc, argv).empty() && PlanDocumentArgument(argc, argv).empty();
}

int RunCommandLine(int argc, const char* const* argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunCommandLine(arguments, argv[0], DefaultSettingsLocation().path, std::cout, std::cerr);
}

}  // namespace nestora
