// SPDX-License-Identifier: MIT
#include "document/utf8_text.h"

namespace nestora::utf8 {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool Decode(const char*& at, const char* end, char32_t& character) {
    if (at == end) return false;
    const auto first = static_cast<unsigned char>(*at);
    if (first < 0x80) {
        character = first;
        ++at;
        return true;
    }
    // C0 and C1 could only begin overlong forms; F5 … FF would go past U+10FFFF.
    std::ptrdiff_t length = 0;
    char32_t least = 0;
    char32_t value = 0;
    if (first <= 0xC1 || first >= 0xF5) return false;
    if (first < 0xE0) {
        length = 2, least = 0x80, value = first & 0x1F;
    } else if (first < 0xF0) {
        length = 3, least = 0x800, value = first & 0x0F;
    } else {
        length = 4, least = 0x10000, value = first & 0x07;
    }
    if (end - at < length) return false;
    for (std::ptrdiff_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(at[k]);
        if (!IsContinuation(byte)) return false;
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < least || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return false;
    character = value;
    at += length;
    return true;
}

void Append(std::string& text, char32_t character) {
    const auto byte = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | (character >> 6));
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | (character >> 12));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | (character >> 18));
        byte(0x80 | ((character >> 12) & 0x3F));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

std::string Sanitized(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* at = text.data();
    const char* const end = at + text.size();
    // A byte order mark at the start says only that this is UTF-8.
    if (text.starts_with("\xEF\xBB\xBF")) at += 3;
    while (at != end) {
        const char* const start = at;
        char32_t character = 0;
        if (Decode(at, end, character)) {
            out.append(start, at);
        } else {
            // The bytes after a bad first byte are read afresh.
            Append(out, 0xFFFD);
            ++at;
        }
    }
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // One unit for each first byte, two for a four-byte character.
        if (!IsContinuation(byte)) length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

}  // namespace nestora::utf8
