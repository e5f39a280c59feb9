// SPDX-License-Identifier: MIT
#include "command/given_arguments.h"

namespace nestora {

namespace {

// Scans the table in order and compares `name` with each long name and with each non-empty short
// name. Unknown names give nullptr.
const OptionRow* Named(std::string_view name) {
    for (const OptionRow& row : OptionTable())
        if (name == row.name || (!row.shortName.empty() && name == row.shortName)) return &row;
    return nullptr;
}

// False for unknown names, so an unknown option never takes the next argument as its value.
bool TakesValue(std::string_view name) {
    const OptionRow* row = Named(name);
    return row != nullptr && !row->valueName.empty();
}

// A single-dash word other than -h, -? and -v, the value of an option
// skipped. (-? is no option here: it is refused below, as an unknown one.)
std::optional<std::string> SingleDashWord(std::span<const std::string> arguments) {
    // The pre-scan skips option values so that "--stocks -5" passes here and "-5" stays a value.
    // "-schedule" is refused before any other error is looked at.
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        // After "--" every argument is a FILE, so nothing past it can be an option.
        if (argument == "--") break;
        if (argument.starts_with("--")) {
            // "--horizon=35" carries its value inline, so the next argument is not skipped.
            if (argument.find('=') == std::string::npos && TakesValue(argument.substr(2))) ++k;
        } else if (argument.starts_with('-') && argument.size() > 1 && argument != "-h" &&
                   argument != "-?" && argument != "-v") {
            return "Unknown option " + QuotedArgument(argument) + ".";
        }
    }
    return std::nullopt;
}

}  // namespace

const std::string& GivenArguments::last(Option option) const {
    static const std::string none;
    const auto found = values_.find(option);
    // back() has a value to return: entries are only created by add, which always pushes one
    // value, and the static `none` covers options never given.
    return found == values_.end() ? none : found->second.back();
}

const std::vector<std::string>& GivenArguments::all(Option option) const {
    static const std::vector<std::string> none;
    const auto found = values_.find(option);
    return found == values_.end() ? none : found->second;
}

void GivenArguments::add(Option option, std::string value) {
    values_[option].push_back(std::move(value));
}

ArgumentsRead ReadArguments(std::span<const std::string> arguments) {
    ArgumentsRead read;
    if (auto word = SingleDashWord(arguments)) {
        read.error = *word;
        return read;
    }
    GivenArguments given;
    // Every argument is read to the end; an unknown option is named before
    // a missing or unexpected value, and of those the last is named.
    std::optional<std::string> unknown;
    std::string valueError;
    bool filesOnly = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        // A lone "-" and any word not starting with '-' are FILEs, and so is every argument once
        // "--" has been seen.
        if (filesOnly || argument == "-" || !argument.starts_with('-')) {
            given.addFile(argument);
            continue;
        }
        if (argument == "--") {
            filesOnly = true;
            continue;
        }
        const bool longName = argument.starts_with("--");
        const std::size_t equals = longName ? argument.find('=') : std::string::npos;
        // Without '=', `equals - 2` wraps to a huge count and substr takes the rest. For
        // "--horizon=35", equals is 9, so the name is substr(2, 7) = "horizon". A short option is
        // its argument without the dash.
        const std::string name = longName ? argument.substr(2, equals - 2) : argument.substr(1);
        const OptionRow* row = Named(name);
        if (row == nullptr) {
            // Only the first unknown name is kept. The loop still reads on so that options taking
            // values consume them.
            if (!unknown) unknown = name;
            continue;
        }
        if (row->valueName.empty()) {
            if (equals != std::string::npos)
                valueError =
                    "Unexpected value after " + QuotedArgument(argument.substr(0, equals)) + ".";
            // A flag records an empty value so that has() becomes true; that happens even after an
            // unexpected value, since the error wins later anyway.
            given.add(row->option, {});
        } else if (equals != std::string::npos) {
            given.add(row->option, argument.substr(equals + 1));
        } else if (k + 1 < arguments.size()) {
            // The next argument becomes the value even if it starts with '-', as in "--stocks -5".
            given.add(row->option, arguments[++k]);
        } else {
            valueError = "Missing value after " + QuotedArgument(argument) + ".";
        }
    }
    // The unknown option comes first, then the last value error, and only then a result. `given`
    // is returned only when both are absent.
    if (unknown)
        read.error = "Unknown option " + QuotedArgument("--" + *unknown) + ".";
    else if (!valueError.empty())
        read.error = valueError;
    else
        read.given = std::move(given);
    return read;
}

}  // namespace nestora
