// SPDX-License-Identifier: MIT
// A table of the names by which the command line, plan documents, the
// windows' lists and the messages know the values of an enumeration, kept
// once beside the enumeration it names:
//   SolveForNames = {{SolveFor::Draw, "draw"}, {SolveFor::Spend, "spend"}, ...}
//   NameOf(SolveForNames, SolveFor::Spend) → "spend"
//   ValueNamed(SolveForNames, "spend") → SolveFor::Spend; "Spend" → none
//   NameList(SolveForNames) → "draw, spend, retire or saving"
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nestora {

template <class T>
struct NameRow {
    T value;
    const char* name;
};

template <class T, std::size_t N>
using NameTable = std::array<NameRow<T>, N>;

// The name of `value`; the first row's for a value the table lacks.
template <class T, std::size_t N>
constexpr const char* NameOf(const NameTable<T, N>& table, T value) {
    for (const NameRow<T>& row : table)
        if (row.value == value) return row.name;
    return table.front().name;
}

// The value named `name`, exactly as written.
template <class T, std::size_t N>
constexpr std::optional<T> ValueNamed(const NameTable<T, N>& table, std::string_view name) {
    for (const NameRow<T>& row : table)
        if (name == row.name) return row.value;
    return std::nullopt;
}

// The names in order, "a, b or c", each between `quote`s.
template <class T, std::size_t N>
std::string NameList(const NameTable<T, N>& table, std::string_view quote = {}) {
    std::string list;
    for (std::size_t k = 0; k < N; ++k) {
        list += k == 0 ? "" : k + 1 == N ? " or " : ", ";
        list.append(quote).append(table[k].name).append(quote);
    }
    return list;
}

}  // namespace nestora
