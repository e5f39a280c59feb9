// SPDX-License-Identifier: MIT
#include "document/document_number.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "number/real_to_text.h"
#include "number/text_to_real.h"

namespace nestora {

std::string JsonNumberText(Extended value) { return RealToText(value, '.'); }

// The shortest digits that read back as `value`, placed as a decimal or in
// the exponent form, whichever the count of characters favours: with
// digits d … of length L and the point after `point` of them, the exponent
// form costs "e+XX" (four characters, one fewer for a lone digit below 1,
// one more where the decimal form would need no point).
//   0.0001 → "0.0001", 0.00001 → "1e-05", 1e20 → "1e+20", 123456 → "123456"
std::string JsonNumberText(double value) {
    if (value == 0) return "0";
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    std::string out;
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits(1, text.front());
    if (e > 1) digits += text.substr(2, e - 2);
    const int point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    const int length = static_cast<int>(digits.size());
    int bias = 4;
    if (length <= point && length > 1)
        ++bias;
    else if (length == 1 && point <= 0)
        --bias;
    const bool decimal = point <= 0        ? 1 - point <= bias
                         : point <= length ? true
                                           : point <= length + bias;
    // Built by appending alone: GCC 12 warns falsely (-Wrestrict) on
    // "." + a temporary string.
    if (decimal) {
        if (point <= 0) {
            out.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
        } else if (point >= length) {
            out.append(digits).append(static_cast<std::size_t>(point - length), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(point))
                .append(1, '.')
                .append(digits, static_cast<std::size_t>(point));
        }
        return out;
    }
    out += digits.front();
    if (length > 1) out.append(1, '.').append(digits, 1);
    const int exponent = point - 1;
    out.append(exponent < 0 ? "e-" : "e+");
    if (std::abs(exponent) < 10) out += '0';
    return out.append(std::to_string(std::abs(exponent)));
}

Extended ExtendedOfJson(double value) { return TextToReal(JsonNumberText(value)).value; }

}  // namespace nestora
