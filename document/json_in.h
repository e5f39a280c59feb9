// SPDX-License-Identifier: MIT
// JSON text read into a tree of values, for plan documents. The grammar and
// the faults are those Nestora has always given for a damaged document, so a
// message names the same line and says the same words:
//
//   {"a": 1 "b": 2}   "unterminated object" (a missing comma)
//   {"a": 1,}         "object is missing after a comma"
//   ["a": 1]          "missing value separator"
//   {"a": "x          "unterminated string"
//
// Beyond strict JSON it takes what it always took: numbers such as "1." and
// ".5", an unknown escape ("\a" is "a"), a UTF-8 byte order mark. The text
// must be one object or one array; a key given twice keeps its last value in
// the tree, and the first such key is reported beside it, so that a reader
// that must not guess which value was meant can refuse the text.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nestora {

class JsonValue {
  public:
    enum class Kind { Undefined, Null, Bool, Number, Text, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    static JsonValue null();
    static JsonValue boolean(bool value);
    // `written` is the number as the text gave it ("18446744073709551615").
    static JsonValue number(double value, std::string written = {});
    static JsonValue text(std::string utf8, std::size_t utf16Length);
    static JsonValue array(std::vector<JsonValue> items);
    // `members` sorted by key, each key once.
    static JsonValue object(std::vector<Member> members);

    Kind kind() const { return kind_; }
    bool isUndefined() const { return kind_ == Kind::Undefined; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    // false, 0 or "" when the value is of another kind.
    bool toBool() const { return kind_ == Kind::Bool && bool_; }
    double toNumber() const { return kind_ == Kind::Number ? number_ : 0; }
    const std::string& toText() const;
    // A number as the text wrote it, digits beyond a double's included;
    // "" when the value is of another kind.
    const std::string& numberText() const;
    // The text's length in UTF-16 code units (a character beyond U+FFFF
    // counts two), as a text's longest length is counted.
    std::size_t textLength() const { return kind_ == Kind::Text ? length_ : 0; }

    // Empty when the value is of another kind.
    const std::vector<JsonValue>& items() const;
    const std::vector<Member>& members() const;
    // The member `key` of an object; an undefined value when there is none.
    const JsonValue& member(std::string_view key) const;

  private:
    Kind kind_ = Kind::Undefined;
    bool bool_ = false;
    double number_ = 0;
    std::size_t length_ = 0;
    std::string text_;
    std::shared_ptr<const std::vector<JsonValue>> items_;
    std::shared_ptr<const std::vector<Member>> members_;
};

// The value of `bytes`, or what is wrong ("unterminated object") and the
// byte offset where the reading stopped, which may lie one past the end.
struct JsonRead {
    std::optional<JsonValue> value;
    std::string error;
    std::size_t offset = 0;
    // With a value: the first key, in the text's order, that its object
    // gives again ("plan.current_savings", "life.incomes[2].amount"), and
    // the offset of its second quotation mark; empty when no key repeats.
    std::string repeatedKey;
    std::size_t repeatedOffset = 0;
};
JsonRead ReadJson(std::string_view bytes);

}  // namespace nestora
