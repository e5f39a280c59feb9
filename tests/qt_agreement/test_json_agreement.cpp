// SPDX-License-Identifier: MIT
// Plan documents were read with Qt's JSON classes before the document layer
// had a reader of its own. A document must read the same, and a damaged one
// give the same words at the same line: damaged documents, hand-picked
// texts and random ones, each read by both; on success the two trees agree
// value for value.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/json_in.h"
#include "document/plan_document.h"

namespace nestora::testing {
namespace {

// Why two values differ, or empty when they agree.
std::string Differs(const QJsonValue& qt, const JsonValue& ours, const std::string& where) {
    const auto differs = [&](const std::string& what) { return where + ": " + what; };
    switch (qt.type()) {
        case QJsonValue::Null:
            return ours.isNull() ? "" : differs("not null");
        case QJsonValue::Bool:
            return ours.isBool() && ours.toBool() == qt.toBool() ? "" : differs("bool");
        case QJsonValue::Double: {
            const double a = qt.toDouble();
            const double b = ours.toNumber();
            // The numbers are compared byte for byte rather than with ==. That way 0.0 and -0.0
            // count as different, so a reader that drops the sign of "[-0]" or "[-0.0]" fails.
            // Both readers must produce exactly the same double.
            return ours.isNumber() && std::memcmp(&a, &b, sizeof a) == 0
                       ? ""
                       : differs("number " + std::to_string(a) + " / " + std::to_string(b));
        }
        case QJsonValue::String:
            if (!ours.isText()) return differs("not a text");
            // Equal UTF-8 bytes are not enough. textLength() must also equal QString's size, which
            // is counted in UTF-16 units, so ours must count text the way Qt does.
            if (qt.toString().toStdString() != ours.toText()) return differs("text");
            return static_cast<std::size_t>(qt.toString().size()) == ours.textLength()
                       ? ""
                       : differs("text length");
        case QJsonValue::Array: {
            const QJsonArray array = qt.toArray();
            if (!ours.isArray() || static_cast<std::size_t>(array.size()) != ours.items().size())
                return differs("array");
            // Items are compared by index, and each index is added to the path, so the first
            // differing item names where the difference is.
            for (qsizetype k = 0; k < array.size(); ++k)
                if (auto d = Differs(array[k], ours.items()[static_cast<std::size_t>(k)],
                                     where + "[" + std::to_string(k) + "]");
                    !d.empty())
                    return d;
            return "";
        }
        case QJsonValue::Object: {
            const QJsonObject object = qt.toObject();
            if (!ours.isObject() ||
                static_cast<std::size_t>(object.size()) != ours.members().size())
                return differs("object");
            // QJsonObject iterates its keys in sorted order and holds one value per key. Comparing
            // by position therefore needs members() in the same order with duplicates already
            // resolved. "{\"b\":1,\"a\":2,\"b\":3}" checks this.
            std::size_t k = 0;
            for (auto it = object.begin(); it != object.end(); ++it, ++k) {
                const JsonValue::Member& member = ours.members()[k];
                if (it.key().toStdString() != member.first) return differs("key " + member.first);
                if (auto d = Differs(it.value(), member.second, where + "." + member.first);
                    !d.empty())
                    return d;
            }
            return "";
        }
        // A read tree never holds Undefined, so this case falls through to the final line and is
        // always reported as a difference.
        case QJsonValue::Undefined:
            break;
    }
    return differs("undefined");
}

// Both readers on `bytes`: the same error at the same offset, or trees that
// agree.
void ExpectSameReading(const std::string& bytes) {
    QJsonParseError error;
    // The byte array is built with an explicit length, so an embedded NUL byte reaches Qt instead
    // of ending the text early.
    const QJsonDocument qt =
        QJsonDocument::fromJson(QByteArray(bytes.data(), qsizetype(bytes.size())), &error);
    const JsonRead ours = ReadJson(bytes);
    // The trace prints no more than the first 300 bytes. That is enough to locate damage without
    // flooding the log with the 2000-deep nesting.
    SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 300)));
    // When Qt fails, ours must also have no value. It must also give Qt's exact message and the
    // same byte offset, so a user sees the same words at the same place.
    if (error.error != QJsonParseError::NoError) {
        ASSERT_FALSE(ours.value);
        EXPECT_EQ(ours.error, error.errorString().toStdString());
        EXPECT_EQ(ours.offset, static_cast<std::size_t>(error.offset));
        return;
    }
    // This is an ASSERT because the comparison below dereferences ours.value.
    ASSERT_TRUE(ours.value) << ours.error << " at " << ours.offset;
    // The tree is wrapped as a QJsonValue from whichever of object or array the document holds, so
    // Differs can start at the root path "$".
    const QJsonValue root = qt.isObject() ? QJsonValue(qt.object()) : QJsonValue(qt.array());
    EXPECT_EQ(Differs(root, *ours.value, "$"), "");
}

TEST(JsonAgreement, HandPickedTexts) {
    const char* texts[] = {
        "",
        " ",
        "{}",
        "[]",
        "{} ",
        "{}x",
        "[1]",
        "[1",
        "[1,",
        "[1,]",
        "[,1]",
        "[1 2]",
        "[1:2]",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{\"a\":1 \"b\":2}",
        "{\"a\":1,,}",
        "{,}",
        "{\"a\":1}}",
        "[nul]",
        "[nul",
        "[null]",
        "[nulL]",
        "[tru]",
        "[true]",
        "[false]",
        "[fals]",
        "[True]",
        "[1.]",
        "[.5]",
        "[-.5]",
        "[-]",
        "[.]",
        "[1e]",
        "[1e+]",
        "[1e5]",
        "[1E-5]",
        "[-0]",
        "[-0.0]",
        "[0.0e-400]",
        "[1e-400]",
        "[1e400]",
        "[4.9e-324]",
        "[2e-320]",
        "[9007199254740993]",
        "[18446744073709551616]",
        "[-9223372036854775808]",
        "[9223372036854775807]",
        "[01]",
        "[00]",
        "[+1]",
        "[0x10]",
        "[1.5e3.2]",
        "[\"a\\u00e9\"]",
        "[\"\\ud83d\\ude00\"]",
        "[\"\\ud83d\"]",
        "[\"\\ude00x\"]",
        "[\"\\u12\"]",
        "[\"\\u12g4\"]",
        "[\"\\q\\/\\\"\\\\\\b\\f\\n\\r\\t\"]",
        "[\"\\\"]",
        "[\"a\\",
        "[\"abc\"",
        "[\"abc\"]",
        "[\"\xc3\xa9\"]",
        "[\"\xc3\"]",
        "[\"\xc0\xaf\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"\xef\xbf\xbf\"]",
        "[\"\xf0\x9f\x98\x80\"]",
        "[\"\x01\t\n\"]",
        "[\"\\\xc3\xa9\"]",
        "\xef\xbb\xbf{}",
        "\xef\xbb\xbf",
        "\xef\xbb\xbf[",
        "{\"b\":1,\"a\":2,\"b\":3}",
        "{\"\\u0061\":1,\"a\":2}",
        "{\"\xf0\x9f\x98\x80\":1,\"\xef\xbc\xa1\":2}",
        "[{\"x\":[{},[]]}]",
        "{\"a\":[1,{\"b\":null}],\"c\":\"d\"}",
        "\"text\"",
        "1",
        "null",
        "{\"a\":1}\n\n",
        "\n\n{\"a\":\n1,\n}",
        "[\n1\n2\n]",
        "{\"a\":\"\x7f\"}",
    };
    for (const char* text : texts) ExpectSameReading(text);
    // The length 7 is given explicitly, because a C string would stop at the NUL byte.
    ExpectSameReading(std::string("[\"a\0b\"]", 7));
    // Nesting 2000, 1000 and 1025 levels deep checks that any depth limit stops at the same point
    // with the same error as Qt.
    ExpectSameReading(std::string(2000, '[') + std::string(2000, ']'));
    ExpectSameReading(std::string(1000, '[') + std::string(1000, ']'));
    ExpectSameReading(std::string(1025, '[') + std::string(1025, ']'));
}

// A plan document with one of a few kinds of damage at a random place.
std::string Damaged(std::string bytes, std::mt19937_64& random) {
    // These are structural characters, whitespace, digits, number letters and the first letters of
    // the literals, plus a few non-ASCII bytes. Most edits made with them therefore still look
    // almost like JSON.
    static const std::string bytesToAdd = "{}[]:,\"\\ \n\t0123456789.eE+-ntfu\xc3\xa9\xff\x80";
    // at() returns any position from 0 to size inclusive. Size itself suits insert and resize, but
    // erase and overwrite need a real byte, so those cases clamp it to size - 1.
    const auto at = [&] {
        return std::uniform_int_distribution<std::size_t>(0, bytes.size())(random);
    };
    const int edits = std::uniform_int_distribution<int>(1, 3)(random);
    // The loop stops once a cut has emptied the text, because size() - 1 would wrap around on an
    // empty string.
    for (int k = 0; k < edits && !bytes.empty(); ++k) {
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0:  // a byte less
                bytes.erase(std::min(at(), bytes.size() - 1), 1);
                break;
            case 1:  // a byte more
                bytes.insert(at(), 1, bytesToAdd[random() % bytesToAdd.size()]);
                break;
            case 2:  // a byte changed
                bytes[std::min(at(), bytes.size() - 1)] = bytesToAdd[random() % bytesToAdd.size()];
                break;
            case 3:  // cut short
                bytes.resize(at());
                break;
            default: {  // a stretch repeated
                // Up to 39 bytes starting at from are copied, never past the end, and inserted at
                // another random place. For example, from 10 in a 100-byte text copies at most 39
                // bytes, while with 5 bytes left it copies at most 5.
                const std::size_t from = std::min(at(), bytes.size() - 1);
                const std::size_t length =
                    std::min<std::size_t>(random() % 40, bytes.size() - from);
                bytes.insert(at(), bytes.substr(from, length));
            }
        }
    }
    return bytes;
}

TEST(JsonAgreement, DamagedDocuments) {
    // The document holds a name with quotes and a non-ASCII letter, an unset optional and a
    // negative amount. Damage can therefore land inside escapes, strings and signed numbers.
    PlanDocument document;
    document.life.ageNow = 48;
    document.life.incomes = {{"Pension \"A\" é", Extended(14400.55L), 20, std::nullopt, true},
                             {"Rent", Extended(6000), 18, 40, false}};
    document.life.oneOffs = {{Extended(-25000), 5}};
    document.stockPercent = 72.5;
    const std::string bytes = PlanDocumentBytes(document);
    // Each run uses a new seed, which widens coverage over runs. The trace prints the seed so a
    // failing run can be repeated.
    const std::uint64_t seed = std::random_device{}();
    std::mt19937_64 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Each round damages a fresh copy of the same document. The loop ends at the first failure so
    // one bad case is not buried under thousands.
    for (int k = 0; k < 20000 && !HasFailure(); ++k) ExpectSameReading(Damaged(bytes, random));
}

TEST(JsonAgreement, RandomTexts) {
    // The letters spell parts of the literals, and the non-ASCII bytes put raw bytes into strings.
    static const std::string alphabet =
        "{}[]:,\"\\ 0123456789.e-+nultrfase\xc3\xa9\xed\xa0\x80\xff";
    const std::uint64_t seed = std::random_device{}();
    std::mt19937_64 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int k = 0; k < 20000 && !HasFailure(); ++k) {
        // Each text starts with { or [ and then takes 0 to 23 bytes from the alphabet, because
        // random() % 24 ranges from 0 to 23.
        std::string text(1, "{["[random() % 2]);
        const std::size_t length = random() % 24;
        for (std::size_t n = 0; n < length; ++n) text += alphabet[random() % alphabet.size()];
        ExpectSameReading(text);
    }
}

}  // namespace
}  // namespace nestora::testing
