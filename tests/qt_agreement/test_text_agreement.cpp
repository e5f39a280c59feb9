// SPDX-License-Identifier: MIT
// The texts a plan document is written with, against the Qt calls that made
// them before: a double's shortest text (QString::number with 'g' and the
// shortest precision), and text made valid UTF-8 (QString::fromUtf8, then
// toUtf8), for chosen and random values.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "document/document_number.h"
#include "document/utf8_text.h"

namespace nestora::testing {
namespace {

std::string QtText(double value) {
    // Qt's shortest round-trip text in 'g' form is the reference that JsonNumberText must match
    // byte for byte.
    return QString::number(value, 'g', QLocale::FloatingPointShortest).toStdString();
}

TEST(TextAgreement, ShortestNumberTexts) {
    // The values sit near where 'g' switches between fixed and exponent form. They also include
    // the smallest subnormal, the largest double, -0, and fractions such as 0.3 and 2/3 that have
    // no exact binary form.
    const double chosen[] = {0.0,     -0.0,
                             1,       -1,
                             0.1,     0.5,
                             12,      15.5,
                             72.5,    60,
                             100,     1e-4,
                             1e-5,    1.5e-5,
                             0.001,   0.0012,
                             1e15,    1e16,
                             1e17,    123456,
                             1234567, 1e20,
                             1e21,    1.5e20,
                             1e100,   1e-100,
                             5e-324,  1.7976931348623157e308,
                             2.5e-7,  9007199254740992.0,
                             30000.1, 14400.55,
                             -25000,  0.3,
                             2.0 / 3};
    for (const double value : chosen) EXPECT_EQ(JsonNumberText(value), QtText(value)) << value;
    const std::uint64_t seed = std::random_device{}();
    std::mt19937_64 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int k = 0; k < 100000 && !HasFailure(); ++k) {
        // Random bits cover every exponent; random decimals, the short texts people type.
        double value = std::bit_cast<double>(random());
        if (k % 2 == 1)
            value = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) *
                    std::pow(10.0, static_cast<int>(random() % 41) - 20);
        // Random bits can form infinities and NaNs, and a JSON number cannot hold either, so those
        // values are skipped.
        if (!std::isfinite(value)) continue;
        // std::hexfloat prints the exact bits, so a failing value can be typed back in.
        EXPECT_EQ(JsonNumberText(value), QtText(value)) << std::hexfloat << value;
    }
}

std::string QtSanitized(const std::string& text) {
    // Qt decodes the bytes and encodes them again. Whatever it makes of invalid bytes is the
    // reference that utf8::Sanitized must match.
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8().toStdString();
}

TEST(TextAgreement, ValidUtf8) {
    // The chosen texts are empty, plain and valid texts, a leading byte-order mark, stray single
    // bytes, sequences cut short, and other byte runs. The NUL case is built with an explicit
    // length of 3.
    const std::string chosen[] = {"",
                                  "plain",
                                  "\xc3\xa9t\xc3\xa9",
                                  "\xef\xbb\xbf"
                                  "bom",
                                  "\xff",
                                  "a\x80z",
                                  "\xc3",
                                  "\xe2\x82",
                                  "\xe2\x82z",
                                  "\xc0\xaf",
                                  "\xed\xa0\x80",
                                  "\xf4\x90\x80\x80",
                                  "\xf0\x9f\x98\x80",
                                  "\xef\xbf\xbe",
                                  std::string("a\0b", 3)};
    for (const std::string& text : chosen)
        EXPECT_EQ(utf8::Sanitized(text), QtSanitized(text)) << ::testing::PrintToString(text);
    const std::uint64_t seed = std::random_device{}();
    std::mt19937_64 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int k = 0; k < 20000 && !HasFailure(); ++k) {
        std::string text;
        // Each text has 0 to 11 bytes. About a third are any byte at all, and the rest come from
        // the weighted table below.
        const std::size_t length = random() % 12;
        // Bytes weighted toward the first and continuation bytes of UTF-8.
        static const unsigned char bytes[] = {'a',  0x7f, 0x80, 0xbf, 0xc2, 0xc3, 0xdf, 0xe0,
                                              0xe2, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff, 0xa0};
        for (std::size_t n = 0; n < length; ++n)
            text += static_cast<char>(random() % 3 == 0 ? random() % 256
                                                        : bytes[random() % sizeof bytes]);
        EXPECT_EQ(utf8::Sanitized(text), QtSanitized(text)) << ::testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace nestora::testing
