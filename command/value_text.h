// SPDX-License-Identifier: MIT
// The numbers in an option's value, read as the command line has always
// read them: spaces, tabs and line ends around the number are let pass, the
// digits are ASCII and the decimal symbol is ".", whatever the locale.
//   WholeText(" 35") → 35; "+35" → 35; "35.0", "1e3", "0x23", "" → none
//   SeedText("5") → 5; "-1", "18446744073709551616" → none
//   DecimalText("12.5") → 12.5; "1e1" → 10; ".5" → 0.5; "1,5", "5%" → none
// A number too large for its type is none, never the largest it holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "number/arith.h"

namespace nestora {

// `text` without the spaces, tabs and line ends around it.
std::string_view Trimmed(std::string_view text);

// A whole number that 64 bits hold, with a sign or none.
std::optional<std::int64_t> WholeText(std::string_view text);

// A whole number from 0 that 64 bits hold.
std::optional<std::uint64_t> SeedText(std::string_view text);

// A decimal number ("inf" and "nan" are numbers too, for a range to refuse).
std::optional<double> DecimalText(std::string_view text);

// A sum in the entry fields' notation ("12000", "-2500.50", "1.5E4") that
// a plan can hold: a finite number within the range of a double, which is
// what the year model counts in. `tooLarge` says why there is none when the
// text is a number past that range ("1e4000").
std::optional<Extended> SumText(std::string_view text, bool* tooLarge = nullptr);

}  // namespace nestora
