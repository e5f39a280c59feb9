// SPDX-License-Identifier: MIT
// ReadJson: a recursive descent over the bytes. Each step reads one token
// (one of [ { : , ] } ", after spaces, tabs and line ends); a byte that is
// none of them is read and counts as no token, which is why a missing comma
// between two members reads as an object that never ends.
#include "document/json_in.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/utf8_text.h"

namespace nestora {

JsonValue JsonValue::null() {
    JsonValue value;
    value.kind_ = Kind::Null;
    return value;
}

JsonValue JsonValue::boolean(bool b) {
    JsonValue value;
    value.kind_ = Kind::Bool;
    value.bool_ = b;
    return value;
}

JsonValue JsonValue::number(double n, std::string written) {
    JsonValue value;
    value.kind_ = Kind::Number;
    value.number_ = n;
    value.text_ = std::move(written);
    return value;
}

JsonValue JsonValue::text(std::string utf8, std::size_t utf16Length) {
    JsonValue value;
    value.kind_ = Kind::Text;
    value.text_ = std::move(utf8);
    value.length_ = utf16Length;
    return value;
}

JsonValue JsonValue::array(std::vector<JsonValue> items) {
    JsonValue value;
    value.kind_ = Kind::Array;
    value.items_ = std::make_shared<const std::vector<JsonValue>>(std::move(items));
    return value;
}

JsonValue JsonValue::object(std::vector<Member> members) {
    JsonValue value;
    value.kind_ = Kind::Object;
    value.members_ = std::make_shared<const std::vector<Member>>(std::move(members));
    return value;
}

const std::string& JsonValue::toText() const {
    static const std::string none;
    return kind_ == Kind::Text ? text_ : none;
}

const std::string& JsonValue::numberText() const {
    static const std::string none;
    return kind_ == Kind::Number ? text_ : none;
}

const std::vector<JsonValue>& JsonValue::items() const {
    static const std::vector<JsonValue> none;
    return items_ ? *items_ : none;
}

const std::vector<JsonValue::Member>& JsonValue::members() const {
    static const std::vector<Member> none;
    return members_ ? *members_ : none;
}

const JsonValue& JsonValue::member(std::string_view key) const {
    static const JsonValue undefined;
    for (const Member& m : members())
        if (m.first == key) return m.second;
    return undefined;
}

namespace {

// How deep arrays and objects may nest.
constexpr int MostDepth = 1024;

class Reader {
  public:
    explicit Reader(std::string_view bytes)
        : head_(bytes.data()), at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    JsonRead read() {
        JsonRead read;
        // A UTF-8 byte order mark, before more than itself.
        if (end_ - at_ > 3 && std::string_view(at_, 3) == "\xEF\xBB\xBF") at_ += 3;
        JsonValue value;
        const char token = nextToken();
        const bool ok = token == '['   ? readArray(value)
                        : token == '{' ? readObject(value)
                                       : fail("illegal value");
        if (ok && skipSpace()) fail("garbage at the end of the document");
        if (error_.empty()) {
            read.value = std::move(value);
            if (repeated_) {
                read.repeatedKey = std::move(repeated_->path);
                read.repeatedOffset = repeated_->offset;
            }
        } else {
            read.error = error_;
            read.offset = static_cast<std::size_t>(at_ - head_);
        }
        return read;
    }

  private:
    bool fail(const char* error) {
        error_ = error;
        return false;
    }

    // Skips spaces, tabs and line ends; false at the end of the text.
    bool skipSpace() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
        return at_ < end_;
    }

    // The next token, or 0 (at the end, or for a byte that is not one,
    // which is read all the same).
    char nextToken() {
        if (!skipSpace()) return 0;
        const char c = *at_++;
        return std::string_view("[{:,]}\"").find(c) != std::string_view::npos ? c : 0;
    }

    bool readObject(JsonValue& value) {
        if (++depth_ > MostDepth) return fail("too deeply nested document");
        std::vector<JsonValue::Member> members;
        // Where each member's key began, to name the first repeat.
        std::vector<std::size_t> keyOffsets;
        char token = nextToken();
        while (token == '"') {
            keyOffsets.push_back(static_cast<std::size_t>(at_ - head_) - 1);
            std::string key;
            std::size_t length = 0;
            if (!readText(key, length)) return false;
            if (nextToken() != ':') return fail("missing name separator");
            if (!skipSpace()) return fail("unterminated object");
            path_.push_back({key, false});
            JsonValue member;
            if (!readValue(member)) return false;
            path_.pop_back();
            members.emplace_back(std::move(key), std::move(member));
            token = nextToken();
            if (token != ',') break;
            token = nextToken();
            if (token == '}') return fail("object is missing after a comma");
        }
        if (token != '}') return fail("unterminated object");
        --depth_;
        noteRepeat(members, keyOffsets);
        value = JsonValue::object(Ordered(std::move(members)));
        return true;
    }

    // One step of the way to a value: a key, or an index in a list.
    struct Step {
        std::string key;
        bool index = false;
    };

    // Keeps the object's key given again earliest in the text, if it comes
    // before the one kept so far (an inner object ends before its outer one).
    void noteRepeat(const std::vector<JsonValue::Member>& members,
                    const std::vector<std::size_t>& offsets) {
        std::vector<std::size_t> order(members.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return members[a].first < members[b].first;
        });
        for (std::size_t k = 1; k < order.size(); ++k) {
            const std::size_t again = order[k];
            if (members[again].first != members[order[k - 1]].first) continue;
            if (repeated_ && repeated_->offset <= offsets[again]) continue;
            std::string path;
            for (const Step& step : path_)
                path += step.index ? "[" + step.key + "]" : (path.empty() ? "" : ".") + step.key;
            path += (path.empty() ? "" : ".") + members[again].first;
            repeated_ = Repeat{std::move(path), offsets[again]};
        }
    }

    // The members sorted by key (by character code, so that an unknown key
    // is named first in the same order however it was written), a key given
    // twice keeping its last value.
    static std::vector<JsonValue::Member> Ordered(std::vector<JsonValue::Member> members) {
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<JsonValue::Member> ordered;
        for (std::size_t k = 0; k < members.size(); ++k)
            if (k + 1 == members.size() || members[k + 1].first != members[k].first)
                ordered.push_back(std::move(members[k]));
        return ordered;
    }

    bool readArray(JsonValue& value) {
        if (++depth_ > MostDepth) return fail("too deeply nested document");
        if (!skipSpace()) return fail("unterminated array");
        std::vector<JsonValue> items;
        if (*at_ == ']') {
            nextToken();
        } else {
            for (;;) {
                if (!skipSpace()) return fail("unterminated array");
                path_.push_back({std::to_string(items.size()), true});
                if (!readValue(items.emplace_back())) return false;
                path_.pop_back();
                const char token = nextToken();
                if (token == ']') break;
                if (token != ',')
                    return fail(skipSpace() ? "missing value separator" : "unterminated array");
            }
        }
        --depth_;
        value = JsonValue::array(std::move(items));
        return true;
    }

    // The rest of null, true or false after its first letter, as `word`.
    bool readWord(std::string_view rest, JsonValue word, JsonValue& value) {
        // The word must not end the text: something always follows a value.
        if (end_ - at_ < static_cast<std::ptrdiff_t>(rest.size()) + 1) return fail("illegal value");
        for (const char c : rest)
            if (*at_++ != c) return fail("illegal value");
        value = std::move(word);
        return true;
    }

    // A value; the caller has made sure that one byte at least is left.
    bool readValue(JsonValue& value) {
        switch (*at_++) {
            case 'n':
                return readWord("ull", JsonValue::null(), value);
            case 't':
                return readWord("rue", JsonValue::boolean(true), value);
            case 'f':
                return readWord("alse", JsonValue::boolean(false), value);
            case '"': {
                std::string text;
                std::size_t length = 0;
                if (!readText(text, length)) return false;
                value = JsonValue::text(std::move(text), length);
                return true;
            }
            case '[':
                return readArray(value);
            case '{':
                return readObject(value);
            case ',':
                return fail("illegal value");
            case ']':
            case '}':
                return fail("object is missing after a comma");
            default:
                --at_;
                return readNumber(value);
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // A number: an optional minus, "0" or digits, a fraction, an exponent,
    // each part read as far as it goes, then judged whole. "1." and ".5"
    // are numbers; "1e", "-" and "." are not.
    bool readNumber(JsonValue& value) {
        const char* const start = at_;
        if (at_ < end_ && *at_ == '-') ++at_;
        const char* const whole = at_;
        if (at_ < end_ && *at_ == '0') {
            ++at_;
        } else {
            while (at_ < end_ && IsDigit(*at_)) ++at_;
        }
        bool digits = at_ != whole;
        if (at_ < end_ && *at_ == '.') {
            const char* const fraction = ++at_;
            while (at_ < end_ && IsDigit(*at_)) ++at_;
            digits = digits || at_ != fraction;
        }
        bool exponentDigits = true;
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ < end_ && (*at_ == '-' || *at_ == '+')) ++at_;
            const char* const exponent = at_;
            while (at_ < end_ && IsDigit(*at_)) ++at_;
            exponentDigits = at_ != exponent;
        }
        if (at_ >= end_) return fail("invalid termination by number");
        double number = 0;
        // Beyond the largest double, or a number other than 0 below the
        // smallest, is refused, as are the forms above that are not numbers.
        const auto [end, error] = std::from_chars(start, at_, number);
        if (!digits || !exponentDigits || error != std::errc() || end != at_)
            return fail("illegal number");
        // -0 reads as 0.
        value = JsonValue::number(number == 0 ? 0.0 : number,
                                  std::string(start, static_cast<std::size_t>(at_ - start)));
        return true;
    }

    // The four hex digits of \uXXXX, the u read.
    bool readHex(char32_t& unit) {
        if (end_ - at_ < 4) return false;
        unit = 0;
        for (int k = 0; k < 4; ++k, ++at_) {
            const char c = *at_;
            const int digit = IsDigit(c)             ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            unit = unit << 4 | static_cast<char32_t>(digit);
        }
        return true;
    }

    // One escape after its backslash: a UTF-16 code unit, or a byte taken
    // as it is for a letter that names no escape.
    bool readEscape(char32_t& unit) {
        if (++at_ >= end_) return false;
        const char c = *at_++;
        switch (c) {
            case 'b':
                unit = 0x08;
                return true;
            case 'f':
                unit = 0x0C;
                return true;
            case 'n':
                unit = 0x0A;
                return true;
            case 'r':
                unit = 0x0D;
                return true;
            case 't':
                unit = 0x09;
                return true;
            case 'u':
                return readHex(unit);
            default:
                unit = static_cast<unsigned char>(c);
                return true;
        }
    }

    // A string, its opening quote read, as UTF-8 and its UTF-16 length.
    bool readText(std::string& text, std::size_t& length) {
        const char* const start = at_;
        bool escapes = false;
        while (at_ < end_ && *at_ != '"') {
            if (*at_ == '\\') {
                escapes = true;
                break;
            }
            char32_t c = 0;
            if (!utf8::Decode(at_, end_, c)) return fail("invalid UTF8 string");
        }
        // The closing quote (or the first backslash) must not end the text.
        if (++at_ >= end_) return fail("unterminated string");
        if (!escapes) {
            text.assign(start, at_ - 1);
            length = utf8::Utf16Length(text);
            return true;
        }
        // With escapes, read again as UTF-16 code units: \uD83D\uDE00 is one
        // character, a lone surrogate stays one unit.
        at_ = start;
        std::u16string units;
        while (at_ < end_ && *at_ != '"') {
            char32_t c = 0;
            if (*at_ == '\\') {
                if (!readEscape(c)) return fail("invalid escape sequence");
                units += static_cast<char16_t>(c);
            } else if (!utf8::Decode(at_, end_, c)) {
                return fail("invalid UTF8 string");
            } else if (c < 0x10000) {
                units += static_cast<char16_t>(c);
            } else {
                units += static_cast<char16_t>(0xD7C0 + (c >> 10));
                units += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
            }
        }
        if (++at_ >= end_) return fail("unterminated string");
        text = Utf8Of(units);
        length = units.size();
        return true;
    }

    // UTF-16 as UTF-8; a surrogate without its partner becomes "?".
    static std::string Utf8Of(const std::u16string& units) {
        std::string text;
        for (std::size_t k = 0; k < units.size(); ++k) {
            const char32_t unit = units[k];
            const bool high = unit >= 0xD800 && unit <= 0xDBFF;
            if (high && k + 1 < units.size() && units[k + 1] >= 0xDC00 && units[k + 1] <= 0xDFFF) {
                utf8::Append(text, 0x10000 + ((unit - 0xD800) << 10) + (units[++k] - 0xDC00));
            } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                text += '?';
            } else {
                utf8::Append(text, unit);
            }
        }
        return text;
    }

    const char* const head_;
    const char* at_;
    const char* const end_;
    int depth_ = 0;
    std::string error_;
    std::vector<Step> path_;
    struct Repeat {
        std::string path;
        std::size_t offset;
    };
    std::optional<Repeat> repeated_;
};

}  // namespace

JsonRead ReadJson(std::string_view bytes) { return Reader(bytes).read(); }

}  // namespace nestora
