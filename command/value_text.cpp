// SPDX-License-Identifier: MIT
#include "command/value_text.h"

#include <charconv>
#include <limits>
#include <string>

#include "number/errors.h"
#include "number/text_to_real.h"

namespace nestora {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of `text` as a whole number up to `most`; none for no digits,
// a character that is not one, or a number past `most`.
std::optional<std::uint64_t> Digits(std::string_view text, std::uint64_t most) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (most - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> WholeText(std::string_view text) {
    text = Trimmed(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::optional<std::uint64_t> value = Digits(text, negative ? most + 1 : most);
    if (!value) return std::nullopt;
    if (negative)
        return *value == most + 1 ? std::numeric_limits<std::int64_t>::min()
                                  : -static_cast<std::int64_t>(*value);
    return static_cast<std::int64_t>(*value);
}

std::optional<std::uint64_t> SeedText(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    return Digits(text, std::numeric_limits<std::uint64_t>::max());
}

std::optional<double> DecimalText(std::string_view text) {
    text = Trimmed(text);
    // [sign] digits [. digits] [e [sign] digits], with a digit before or
    // after the point.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return at - from;
    };
    std::size_t count = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        count += digits();
    }
    if (count == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (digits() == 0) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    double value = 0;
    // Past the largest double, or below the smallest but not 0: none.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Extended> SumText(std::string_view text, bool* tooLarge) {
    if (tooLarge != nullptr) *tooLarge = false;
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    RealParse parsed{};
    bool large = false;
    try {
        parsed = TextToReal(text);
        // A sum the year model holds: within the range of a double, which
        // toDouble checks.
        if (parsed.ok() && !fp::isFinite(parsed.value))
            large = true;
        else if (parsed.ok())
            static_cast<void>(fp::toDouble(parsed.value));
    } catch (const EOverflow&) {
        large = true;
    }
    if (large && tooLarge != nullptr) *tooLarge = true;
    if (large || !parsed.ok()) return std::nullopt;
    return parsed.value;
}

}  // namespace nestora
