// SPDX-License-Identifier: MIT
// The help that --help writes, made from the option table: a usage line
// naming the program as it was started, two lines about Nestora, then each
// option with its value's name in a column as wide as the longest (at most
// 50 characters) and its help folded at spaces to fit 79 columns:
//
//   Usage: nestora [options] [FILE]
//   ...
//     --horizon <YEARS>                    With --schedule, --solve or
//                                          --history-starts: the years ...
#pragma once

#include <cstddef>
#include <string>

namespace nestora {

std::string HelpText(const std::string& program);

// One option's lines: `names` in a column `width` wide, then `text` folded
// into lines of at most 79 − (width + 3) characters (each after the first
// may hold one more), broken after the last space that fits, or where the
// line is full when none does, and at each line end.
std::string HelpEntry(const std::string& names, std::size_t width, const std::string& text);

}  // namespace nestora
