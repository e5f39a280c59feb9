// SPDX-License-Identifier: MIT
#include "number/number_advice.h"

#include <vector>

namespace nestora {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [sign] digits [. digits] [e [sign] digits], a digit before or after the point.
bool IsPlainNumber(std::string_view text) {
    // Walks the text once with `at`. `digits` counts the digits on both sides of the point, so
    // "5." and ".5" pass but "." and "-" alone are refused.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return false;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are refused.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const std::size_t from = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        if (at == from) return false;
    }
    return at == text.size();
}

// Only spaces and tabs are removed, from both ends.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The currency signs a sum is written with: $, £, € and ¥ (UTF-8).
bool TakeCurrency(std::string_view& text) {
    // Each sign is tried as a prefix and then as a suffix. Only the first sign that matches, in
    // this order, is removed, so "$4$" keeps one sign.
    for (const std::string_view sign : {"$", "\xC2\xA3", "\xE2\x82\xAC", "\xC2\xA5"}) {
        if (text.starts_with(sign)) {
            text.remove_prefix(sign.size());
            return true;
        }
        if (text.ends_with(sign)) {
            text.remove_suffix(sign.size());
            return true;
        }
    }
    return false;
}

// Separators between groups of three digits: "30,000", "1 000 000",
// "1'000", "1_000"; the text without them.
bool TakeSeparators(std::string& text) {
    // Only the first separator kind whose groups check out is taken. For "1,200.5" the first comma
    // is at 1 and the point at 5, so the grouped part is ",200": it has size 4 and a digit before
    // it, and every comma is dropped, giving "1200.5".
    for (const char separator : {',', ' ', '\'', '_'}) {
        const std::size_t first = text.find(separator);
        if (first == std::string::npos) continue;
        const std::size_t end = text.find_first_of(".eE", first);
        const std::string grouped =
            text.substr(first, end == std::string::npos ? end : end - first);
        // Each separator followed by exactly three digits.
        bool groups = first > 0 && IsDigit(text[first - 1]) && grouped.size() % 4 == 0;
        for (std::size_t k = 0; groups && k < grouped.size(); ++k)
            groups = k % 4 == 0 ? grouped[k] == separator : IsDigit(grouped[k]);
        if (!groups) continue;
        std::string without;
        for (const char c : text)
            if (c != separator) without += c;
        text = without;
        return true;
    }
    return false;
}

// [sign] digits.
bool IsWholeNumber(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

}  // namespace

std::string NumberAdvice(std::string_view typed, bool whole) {
    std::string_view text = Trimmed(typed);
    // Text that already reads as a number gets no advice.
    if (IsPlainNumber(text)) return {};
    std::vector<std::string> without;
    bool percent = false;
    // The percent sign is taken before the currency sign, so "$4%" still yields 4.
    if (text.ends_with('%')) {
        text = Trimmed(text.substr(0, text.size() - 1));
        percent = true;
    }
    const bool currency = TakeCurrency(text);
    std::string number(Trimmed(text));
    const bool separators = TakeSeparators(number);
    if (separators) without.push_back("separators");
    if (percent) without.push_back("%");
    if (currency) without.push_back("a currency sign");
    // Advice is given only when something was removed and what remains is a number of the asked
    // kind. "$1,200.5" gives "write 1200.5, without separators or a currency sign".
    if ((whole ? IsWholeNumber(number) : IsPlainNumber(number)) && !without.empty()) {
        std::string advice = "write " + number + ", without " + without[0];
        // Later items are joined with ", ", and the last one with " or ".
        for (std::size_t k = 1; k < without.size(); ++k)
            advice += (k + 1 == without.size() ? " or " : ", ") + without[k];
        return advice;
    }
    // One comma where the point belongs: "1,5", "1200,50".
    if (without.empty() && !whole) {
        const std::size_t comma = number.find(',');
        // Exactly one comma is needed; "1,2,3" gets no advice.
        if (comma != std::string::npos && number.find(',', comma + 1) == std::string::npos) {
            std::string pointed = number;
            pointed[comma] = '.';
            if (IsPlainNumber(pointed))
                return "write " + pointed + ", with a point as the decimal symbol";
        }
    }
    // There is nothing to suggest, as for "abc".
    return {};
}

}  // namespace nestora
