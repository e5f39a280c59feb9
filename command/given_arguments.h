// SPDX-License-Identifier: MIT
// The arguments read into the options of the table and the files between
// them, before anything is made of what they mean:
//   --horizon 35, --horizon=35   the option and its value
//   -h, -v                       the two options with a one-letter name
//   --                           every argument after it is a FILE
//   -                            a FILE
// Refused: a single-dash word (-schedule, which would otherwise read as the
// letters s, c, h, ... with -h among them), an option the table lacks, a
// value after a flag (--schedule=yes) and an option without its value at
// the end.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command/option_table.h"

namespace nestora {

class GivenArguments {
  public:
    bool has(Option option) const { return values_.contains(option); }
    // The last value given (an option given twice means its last value).
    const std::string& last(Option option) const;
    // Every value given, in order.
    const std::vector<std::string>& all(Option option) const;
    const std::vector<std::string>& files() const { return files_; }

    void add(Option option, std::string value);
    void addFile(std::string file) { files_.push_back(std::move(file)); }

  private:
    std::map<Option, std::vector<std::string>> values_;
    std::vector<std::string> files_;
};

// The arguments after the program's name, or the usage error's text.
struct ArgumentsRead {
    std::optional<GivenArguments> given;
    std::string error;
};
ArgumentsRead ReadArguments(std::span<const std::string> arguments);

}  // namespace nestora
