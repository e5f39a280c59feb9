// SPDX-License-Identifier: MIT
// UTF-8 as plan documents read and write it. A character is well formed
// when it has the continuation bytes its first byte asks for, is written in
// its shortest form, and is neither a surrogate (U+D800 … U+DFFF) nor past
// U+10FFFF:
//   "é" = C3 A9 is one character; C0 AF (an overlong "/"), ED A0 80 (a
//   surrogate) and F4 90 80 80 (past U+10FFFF) are not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nestora::utf8 {

// The character that begins at `at`, moving `at` past it; false, with `at`
// where it was, when no well-formed character begins there (or `at` is
// `end`).
bool Decode(const char*& at, const char* end, char32_t& character);

// Appends the character's UTF-8 bytes.
void Append(std::string& text, char32_t character);

// `text` with each byte that begins no well-formed character replaced by
// U+FFFD, and without a byte order mark at its start: "a\xFFb" → "a\uFFFDb";
// a cut-off "\xE2\x82" → two of them.
std::string Sanitized(std::string_view text);

// The length of well-formed `text` in UTF-16 code units.
std::size_t Utf16Length(std::string_view text);

}  // namespace nestora::utf8
