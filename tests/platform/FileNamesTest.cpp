// File names kept byte for byte from the system to the open, and shown on one
// readable line.
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using platform::DecodeFileName;
using platform::DisplayFileName;
using platform::EncodeFileName;

} // namespace

TEST(FileNames, EveryNameGoesBackToItsBytesAndShowsReadably) {
    struct Case {
        QByteArray bytes;
        const char16_t* text; // what the program carries
        const char16_t* shown;
    };
    const Case cases[] = {
        {"plain.mdb", u"plain.mdb", u"plain.mdb"},
        {"caf\xC3\xA9.mdb", u"caf\u00E9.mdb", u"caf\u00E9.mdb"},
        {"\xF0\x9F\x94\xAC.mdb", u"\U0001F52C.mdb", u"\U0001F52C.mdb"},
        {"a\\b", u"a\\b", u"a\\b"},
        // Bytes that are no UTF-8: Latin-1, a lone 0xFF, a sequence cut
        // short, an overlong form, an encoded surrogate, beyond U+10FFFF.
        {"caf\xE9.mdb", u"caf\xDCE9.mdb", u"caf\\xE9.mdb"},
        {"\xFF", u"\xDCFF", u"\\xFF"},
        {"\xE2\x82", u"\xDCE2\xDC82", u"\\xE2\\x82"},
        {"\xC0\xAF", u"\xDCC0\xDCAF", u"\\xC0\\xAF"},
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80", u"\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80", u"\\xF4\\x90\\x80\\x80"},
        {"\xE9\xC3\xA9", u"\xDCE9\u00E9", u"\\xE9\u00E9"},
    };
    for (const Case& c : cases) {
        const QString text = DecodeFileName(c.bytes);
        EXPECT_EQ(text, QString::fromUtf16(c.text)) << c.bytes.toHex().constData();
        EXPECT_EQ(EncodeFileName(text), c.bytes) << c.bytes.toHex().constData();
        EXPECT_EQ(DisplayFileName(text), QString::fromUtf16(c.shown))
            << c.bytes.toHex().constData();
    }
}

TEST(FileNames, NoByteStringIsLostOnTheWayThrough) {
    // Every string of one and two bytes, and random longer ones weighted
    // towards the bytes that start and continue UTF-8 sequences.
    for (int first = 1; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            QByteArray bytes(1, static_cast<char>(first));
            if (second != 0) {
                bytes.append(static_cast<char>(second));
            }
            ASSERT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes) << bytes.toHex().constData();
        }
    }
    std::mt19937 random(12);
    const unsigned char interesting[] = {'a',  0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC2,
                                         0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) {
            bytes.append(static_cast<char>(interesting[random() % sizeof interesting]));
        }
        ASSERT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes) << bytes.toHex().constData();
    }
}

TEST(FileNames, CharactersThatWouldBreakALineOrAColumnShowAsEscapes) {
    struct Case {
        const char16_t* text;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"line\nbreak.mdb", u"line\\x0Abreak.mdb"},
        {u"tab\there", u"tab\\x09here"},
        {u"cr\r", u"cr\\x0D"},
        {u"\x01\x1F\x7F", u"\\x01\\x1F\\x7F"},
        {u"next\u0085line \u009F", u"next\\u0085line \\u009F"},
        {u"ls\u2028ps\u2029", u"ls\\u2028ps\\u2029"},
        {u"\xDCE9\n", u"\\xE9\\x0A"},
        // Everything else stays as it is, a spelled-out escape included.
        {u"caf\u00E9 \u00A0\u200B\U0001F52C a\\x0A", u"caf\u00E9 \u00A0\u200B\U0001F52C a\\x0A"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(DisplayFileName(text), QString::fromUtf16(c.shown)) << text.toStdString();
        // The bytes of the name are untouched by its display.
        EXPECT_EQ(DecodeFileName(EncodeFileName(text)), text) << text.toStdString();
    }
}
