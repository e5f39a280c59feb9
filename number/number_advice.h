// SPDX-License-Identifier: MIT
// What to write instead of a text that is not a number as Nestora reads
// numbers (ASCII digits, "." as the decimal symbol, nothing around them),
// when the text shows the number that was meant. The command line's
// messages and the plan document's give it after what was wrong:
//   "30,000"   → "write 30000, without separators"
//   "4%"       → "write 4, without %"
//   "$1,200.5" → "write 1200.5, without separators or a currency sign"
//   "1,5"      → "write 1.5, with a point as the decimal symbol"
//   "abc", "1e", "12"  → "" (nothing to say: not a number, or one already)
// For a `whole` number the advice is only ever to write digits: "1,5"
// gets none.
#pragma once

#include <string>
#include <string_view>

namespace nestora {

std::string NumberAdvice(std::string_view text, bool whole = false);

}  // namespace nestora
