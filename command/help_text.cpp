// SPDX-License-Identifier: MIT
#include "command/help_text.h"

#include <algorithm>
#include <vector>

#include "command/option_table.h"

namespace nestora {

namespace {

// Matches a space and the control characters tab through carriage return.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "-h, --help", "--horizon <YEARS>".
std::string NamesOf(const OptionRow& row) {
    // The help row gives "-h, --help"; the horizon row gives "--horizon <YEARS>".
    std::string names;
    if (!row.shortName.empty()) names.append("-").append(row.shortName).append(", ");
    names.append("--").append(row.name);
    if (!row.valueName.empty()) names.append(" <").append(row.valueName).append(">");
    return names;
}

}  // namespace

std::string HelpEntry(const std::string& names, std::size_t width, const std::string& text) {
    std::size_t namesShown = 0;
    // Each call hands out the next slice of `names`, at most `width` long. A name wider than the
    // column continues on the following lines, and once all of it is shown the slice is empty.
    const auto nextNames = [&] {
        std::string part = names.substr(std::min(namesShown, names.size()), width);
        namesShown += part.size();
        return part;
    };
    // Each line starts with two spaces, the column and one space, which is width + 3 characters;
    // the text gets the rest of 79. With width 38, most is 38.
    const std::size_t most = 79 - (width + 3);
    std::string out;
    std::size_t lineStart = 0;
    std::size_t counted = 0;
    constexpr std::size_t none = std::string::npos;
    std::size_t lastSpace = none;
    for (std::size_t at = 0; at < text.size(); ++at) {
        ++counted;
        if (IsSpace(text[at])) lastSpace = at;
        std::size_t breakAt = 0;
        std::size_t next = 0;
        // A line closes in one of three cases. Past the limit with a space seen, it breaks at that
        // space and drops it. At the limit with no space, or at the text's end, it breaks after
        // this character. At a newline, it breaks there.
        if (counted > most && lastSpace != none) {
            breakAt = lastSpace;
            next = lastSpace + 1;
        } else if ((counted > most - 1 && lastSpace == none) || at + 1 == text.size()) {
            breakAt = next = at + 1;
        } else if (text[at] == '\n') {
            breakAt = at;
            next = at + 1;
        } else {
            continue;
        }
        std::string part = nextNames();
        // Pads the names slice to the column width so that the text starts in the same column on
        // every line.
        part.resize(std::max(part.size(), width), ' ');
        out += "  " + part + " " + text.substr(lineStart, breakAt - lineStart) + "\n";
        counted = 0;
        lastSpace = none;
        lineStart = next;
        // One whitespace character at the start of the next line is skipped, so folded lines do
        // not begin with a space.
        if (lineStart < text.size() && IsSpace(text[lineStart])) ++lineStart;
        // The next line's first character goes uncounted (the loop steps
        // past it), so that each line after the first may be one longer.
        at = lineStart;
    }
    while (namesShown < names.size()) out += "  " + nextNames() + "\n";
    return out;
}

std::string HelpText(const std::string& program) {
    std::vector<std::string> names;
    std::size_t longest = 0;
    for (const OptionRow& row : OptionTable()) {
        names.push_back(NamesOf(row));
        longest = std::max(longest, names.back().size());
    }
    // The column is one wider than the longest names, capped at 50. A longer name wraps inside it
    // through nextNames.
    const std::size_t width = std::min<std::size_t>(50, longest + 1);
    std::string text = "Usage: " + program +
                       " [options] [FILE]\n"
                       "Nestora checks whether your long-term savings will carry you through "
                       "retirement.\nStarted without options it opens its window.\n\nOptions:\n";
    std::size_t k = 0;
    // names[k] belongs to this row because both loops walk OptionTable in the same order.
    for (const OptionRow& row : OptionTable())
        text += HelpEntry(names[k++], width, OptionHelp(row));
    return text + "\nArguments:\n" +
           HelpEntry("FILE", width, "The settings file for " + CommandList() + ".");
}

}  // namespace nestora
