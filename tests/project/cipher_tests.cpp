/*
 * Checks the way of a project text to its file form and back: toCodePage turns UTF-8 into the
 * bytes of a code page, EncodeProjectText combines them with a repeating key and writes hex, and
 * DecodeProjectText and fromCodePage undo the two steps in reverse order. Another group checks
 * which page is used, from the settings file first and from the locale variables otherwise. The
 * last tests cover the division of file text into lines and the file extension. Most tests are
 * tables of cases; those about locale and settings also change the environment or a temporary
 * file, set up afresh for each case.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "locale_environment.h"
#include "project/cipher.h"

namespace quotaris {
namespace {

// The key has 21 bytes, and the wrap test below relies on that number.
const std::string kKey = "Kq7-Zt2+Wm9Xr4-Lp8+Vn";
const std::string kSampleText = "[F1]\r\nEF1_1=1\r\n[T]\r\nT1=Дуб,Ясень\r\n";
// Two hex digits per byte, worked out from the first: "[" is 0x5B, the key begins with "K", 0x4B,
// and 0x5B xor 0x4B is 0x10, hence "10".
const std::string kSampleCipher = "10370670577e776d66320865433927172465265c3a7a4cf3debb58eddab280c55578";

// A short Cyrillic project text in windows-1251 against its known cipher under kKey.
TEST(Cipher, ACyrillicProjectTextGivesItsKnownCipherAndBack) {
    const std::string bytes = toCodePage(kSampleText, "windows-1251");
    // In windows-1251 each of the eight Cyrillic letters is one byte; the same text in UTF-8 would
    // have 42. With 34 bytes the 21-byte key also wraps once.
    ASSERT_EQ(bytes.size(), 34u);
    EXPECT_EQ(EncodeProjectText(bytes, kKey), kSampleCipher);
    EXPECT_EQ(DecodeProjectText(kSampleCipher, kKey), bytes);
    EXPECT_EQ(fromCodePage(DecodeProjectText(kSampleCipher, kKey), "windows-1251"), kSampleText);
}

TEST(Cipher, EdgeCases) {
    struct Case {
        const char* what;
        std::string cipher, key, bytes;
    };
    // A pair that is not hex counts as 32 and is still combined with its key byte, using it up.
    // For "4G30" that is 32 xor "K" = 0x6B, "k", then 0x30 xor "q" = 0x41, "A". In "7A3" the first
    // pair gives 0x7A xor 0x4B = 0x31, "1", and the lone 3 is dropped.
    const Case cases[] = {
        {"empty key: plain hex", "4162", "", "Ab"},
        {"capitals read like lowercase", "4A4a", "", "JJ"},
        {"odd length: last character ignored", "41a", "", "A"},
        {"odd length with a key", "7A3", kKey, "1"},
        {"not hex: 32 with the key byte", "4G30", kKey, "kA"},
        {"zz without a key: a blank", "zz", "", " "},
        {"zz with a key", "zz", kKey, std::string(1, static_cast<char>(32 ^ 'K'))},
        {"empty", "", kKey, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeProjectText(c.cipher, c.key), c.bytes);
    }
    EXPECT_EQ(EncodeProjectText("Ab", ""), "4162");
}

TEST(Cipher, TheKeyWrapsAfterItsLastByteAndRunsOverLineBreaks) {
    std::string data(50, 'x');
    // 21 and 42 are the places where the key begins again. A line break takes up a key byte like
    // any other byte: if the key restarted after it, byte 22 would meet key byte 0 and not 1.
    data[21] = '\r';
    data[42] = '\n';
    const std::string cipher = EncodeProjectText(data, kKey);
    for (std::size_t i = 0; i < data.size(); ++i) {
        unsigned v = std::stoul(cipher.substr(2 * i, 2), nullptr, 16);
        EXPECT_EQ(v, static_cast<unsigned char>(data[i] ^ kKey[i % 21])) << i;
    }
    EXPECT_EQ(DecodeProjectText(cipher, kKey), data);
    // The keys differ in the first byte only, which touches bytes 0, 21 and 42. A wrong key gives
    // other bytes, not an error.
    EXPECT_NE(DecodeProjectText(cipher, "Zq7-Zt2+Wm9Xr4-Lp8+Vn"), data);
}

// Texts shorter and longer than a block of sixteen, under keys shorter and
// longer than one: every pair is the byte combined with its key byte.
TEST(Cipher, EveryLengthOfTextAndKeyGivesEachByteXorItsKeyByteInHex) {
    // The lengths lie on and beside multiples of 16. The last key has 41 bytes and a final "!"
    // unlike the rest, so a key that wraps one byte early or late shows.
    const std::size_t lengths[] = {1, 15, 16, 17, 31, 33, 100, 1000};
    const std::string keys[] = {"K", "Ab3", "0123456789abcdef", "0123456789abcdefg", kKey, std::string(40, 'q') + "!"};
    for (const std::string& key : keys)
        for (std::size_t n : lengths) {
            SCOPED_TRACE(key + " / " + std::to_string(n));
            std::string data;
            // 37 is odd, so the values run through all 256 bytes before they repeat; the longer
            // texts thus hold zero bytes and bytes above 127.
            for (std::size_t i = 0; i < n; ++i) data += static_cast<char>((i * 37 + 11) % 256);
            const std::string cipher = EncodeProjectText(data, key);
            ASSERT_EQ(cipher.size(), 2 * n);
            std::string expected;
            for (std::size_t i = 0; i < n; ++i) {
                char pair[3];
                // The cast keeps a negative char from being widened, which would print more than
                // two digits.
                std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(data[i] ^ key[i % key.size()]));
                expected += pair;
            }
            EXPECT_EQ(cipher, expected);
            // The file form is the same cipher as one line ended by CR LF.
            EXPECT_EQ(EncodeProjectFile(data, key), expected + "\r\n");
        }
}

TEST(Cipher, EveryByteGoesBothWays) {
    std::string all;
    // Byte 0 is among them: the strings carry their length, so it must not end the text early.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (const std::string& key : {std::string(), kKey})
        EXPECT_EQ(DecodeProjectText(EncodeProjectText(all, key), key), all);
}

TEST(CodePage, WhatThePageCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(toCodePage("a开b", "windows-1251"), "a?b");
    EXPECT_EQ(toCodePage("-开始-", "windows-1251"),
              "-?"
              "?-");
    EXPECT_FALSE(codePageHolds("-开始-", "windows-1251"));
    EXPECT_TRUE(codePageHolds("-Начало блока-", "windows-1251"));
    EXPECT_EQ(fromCodePage(toCodePage("开始", "GB18030"), "GB18030"), "开始");
    EXPECT_EQ(toCodePage("开始", "UTF-8"), "开始");
    // 0x98 is undefined in windows-1251: a replacement character, never a failure.
    EXPECT_EQ(fromCodePage("a\x98"
                           "b",
                           "windows-1251"),
              "a\xEF\xBF\xBD"
              "b");
    // The in-place conversion must agree with the copying one, also for a text whose last unit is
    // cut short.
    for (const char* page : {"windows-1251", "UTF-8", "GB18030"}) {
        std::string text = "Шкаф 开 \xD0";
        toCodePageInPlace(text, page);
        EXPECT_EQ(text, toCodePage("Шкаф 开 \xD0", page)) << page;
    }
    // Converting with an unknown page throws, while codePageUsable() answers without throwing, so
    // a name can be tried beforehand.
    EXPECT_THROW(toCodePage("a", "no-such-page"), std::runtime_error);
    EXPECT_FALSE(codePageUsable("no-such-page"));
    // A unit cut short is one "?", never the character its first bytes would spell.
    for (const char* page : {"windows-1251", "ISO-8859-1", "KOI8-R"}) {
        // 0xE1 announces three bytes but "z" comes after two: those two become a single "?" and
        // the "z" survives.
        EXPECT_EQ(toCodePage("x\xE1\x81z", page), "x?z") << page;
        EXPECT_EQ(toCodePage("\xE2\x82", page), "?") << page;
        EXPECT_EQ(toCodePage("\xF0\x9F\x98!", page), "?!") << page;
    }
}

// Any converter name goes, each under its aliases; what the page cannot hold
// or read is replaced, never a failure.
TEST(CodePage, AnyConverterNameGoesBothWays) {
    struct Case {
        const char* page;
        std::string text, bytes;
    };
    const Case cases[] = {
        {"windows-1251", "Дуб", "\xC4\xF3\xE1"}, {"cp1251", "Дуб", "\xC4\xF3\xE1"},
        {"KOI8-R", "Дуб", "\xE4\xD5\xC2"},       {"utf8", "开始", "开始"},
        {"GB18030", "开始", "\xBF\xAA\xCA\xBC"}, {"Shift_JIS", "日本", "\x93\xFA\x96\x7B"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(codePageUsable(c.page)) << c.page;
        EXPECT_EQ(toCodePage(c.text, c.page), c.bytes) << c.page;
        EXPECT_EQ(fromCodePage(c.bytes, c.page), c.text) << c.page;
        EXPECT_TRUE(codePageHolds(c.text, c.page)) << c.page;
    }
    EXPECT_EQ(toCodePage("a开b", "ISO-8859-1"), "a?b");
    EXPECT_FALSE(codePageHolds("开", "Shift_JIS"));
    // The literal is divided because a hex escape takes in every hex digit after it, and "b" is
    // one.
    EXPECT_EQ(toCodePage("a\xFF"
                         "b",
                         "UTF-8"),
              "a?b");
    EXPECT_EQ(fromCodePage("a\xFF"
                           "b",
                           "UTF-8"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_FALSE(codePageUsable(""));
}

// A project text read in UTF-8 is well-formed whatever the file holds: each
// broken unit, also a sequence beyond U+10FFFF or of six bytes, becomes U+FFFD.
TEST(CodePage, BytesReadAsUtf8AlwaysGiveWellFormedText) {
    struct Case {
        std::string bytes, text;
    };
    const std::string r = "\xEF\xBF\xBD";
    // An invalid sequence costs one replacement per byte here: four for the one starting with
    // 0xF6, three for an encoded surrogate, two for the overlong form 0xC0 0xAF. A valid start cut
    // off by the end of the text costs one.
    const Case cases[] = {
        {"Дуб, 开 😀", "Дуб, 开 😀"},
        {"a\xF6\xBC\x90\x92z", "a" + r + r + r + r + "z"},
        {"\xFD\x93\xB4\x84\xBF\x90", r + r + r + r + r + r},
        {"\xED\xA0\x80x", r + r + r + "x"},
        {"\xC0\xAFq", r + r + "q"},
        {"ok\xD0", "ok" + r},
    };
    for (const Case& c : cases) EXPECT_EQ(fromCodePage(c.bytes, "UTF-8"), c.text);
}

// The count of what becomes "?" is of characters: one for each the page lacks
// (also one beyond the 16-bit range), none for a broken UTF-8 unit.
TEST(CodePage, TheConversionCountsTheCharactersThatBecomeQuestionMarks) {
    struct Case {
        const char* page;
        std::string text;
        std::size_t unheld;
    };
    // In the third case 开, 始, é and 😀 are missing from the page, which makes 4. A broken unit also
    // turns into "?" but adds nothing to the count, so the number cannot be had by counting
    // question marks in the result.
    const Case cases[] = {
        {"windows-1251", "Шкаф, дуб", 0},
        {"windows-1251", "a开b", 1},
        {"windows-1251", "开始 é € 😀", 4},  // the euro sign is in windows-1251
        {"windows-1251", "Ёж开\xD0", 1},
        {"windows-1251", "\xE2\x82", 0},
        {"ISO-8859-1", "é开", 1},
        {"Big5", "開門 开门", 2},  // the simplified forms are not in Big5
        {"Big5", "開\xD0", 0},
        {"Shift_JIS", "日本 Дуб 😀", 1},
        {"GB18030", "开 é Дуб 😀", 0},
        {"UTF-8", "开 é Дуб 😀", 0},
        {"UTF-8", "ok\xD0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + ": " + c.text);
        std::string text = c.text;
        // The call both changes the text and returns the count; unheldCharacters() below gives the
        // same count from the unchanged original.
        EXPECT_EQ(toCodePageInPlace(text, c.page), c.unheld);
        EXPECT_EQ(text, toCodePage(c.text, c.page));
        EXPECT_EQ(unheldCharacters(c.text, c.page), c.unheld);
    }
}

TEST(CodePage, TheLocaleChoosesTheStandInCodePage) {
    struct Case {
        const char* locale;
        const char* page;
    };
    // Language and territory decide, and the charset after the dot has no effect: zh_CN.GB2312
    // still gives GB18030. The language must match as a whole, so zha_CN is not taken for zh.
    // Chinese with a territory outside the known ones, such as zh_MO, gets windows-1251 like the
    // other languages.
    const Case cases[] = {
        {"zh_CN.UTF-8", "GB18030"},
        {"zh_CN.GB18030", "GB18030"},
        {"zh_CN.GB2312", "GB18030"},
        {"zh_CN", "GB18030"},
        {"zh_SG.UTF-8", "GB18030"},
        {"zh_SG", "GB18030"},
        {"zh", "GB18030"},
        {"zh.GB18030", "GB18030"},
        {"zh_CN@stroke", "GB18030"},
        {"zh_TW.UTF-8", "Big5"},
        {"zh_TW", "Big5"},
        {"zh_HK.Big5-HKSCS", "Big5"},
        {"zh_HK", "Big5"},
        {"zh_MO", "windows-1251"},
        {"zha_CN", "windows-1251"},
        {"ru_RU.UTF-8", "windows-1251"},
        {"ru_UA", "windows-1251"},
        {"en_US", "windows-1251"},
        {"en_US.UTF-8", "windows-1251"},
        {"ja_JP.UTF-8", "windows-1251"},
        {"C", "windows-1251"},
        {"C.UTF-8", "windows-1251"},
        {"POSIX", "windows-1251"},
        {"", "windows-1251"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codePageForLocale(c.locale), c.page) << c.locale;
        EXPECT_TRUE(codePageUsable(c.page)) << c.page;
    }
}

// LC_ALL before LC_CTYPE before LANG; one set to nothing counts as not set;
// LC_MESSAGES has no say over the code page.
TEST(CodePage, TheLocaleIsTheFirstOfLcAllLcCtypeAndLangThatIsSet) {
    struct Case {
        const char *lcAll, *lcCtype, *lang, *locale;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", "ru_RU.UTF-8", "zh_TW.UTF-8", "zh_CN.UTF-8"},
        {nullptr, "zh_TW.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8"},
        {nullptr, nullptr, "zh_SG", "zh_SG"},
        {"", "", "zh_HK", "zh_HK"},
        {"", "ru_RU.UTF-8", "zh_CN.UTF-8", "ru_RU.UTF-8"},
        {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", "C"},
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // A null pointer marks an unset variable and must not be made into a string, so the trace
        // shows a word in its place.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "(unset)") + " / " + (c.lcCtype ? c.lcCtype : "(unset)") + " / " +
                     (c.lang ? c.lang : "(unset)"));
        testing::LocaleEnvironment env(c.lcAll, c.lcCtype, c.lang);
        {
            // Set to Chinese in each case, so it would show up if it were ever consulted, above
            // all in the two cases that expect an empty locale.
            testing::EnvironmentVariable messages("LC_MESSAGES", "zh_CN.UTF-8");
            EXPECT_EQ(localeFromEnvironment(), c.locale);
        }
#ifndef _WIN32
        EXPECT_EQ(systemCodePage(), codePageForLocale(c.locale));
#endif
    }
}

TEST(CodePage, AWindowsCodePageNumberNamesItsConverter) {
    struct Case {
        unsigned number;
        const char* page;
    };
    // Numbers without a converter of their own, here 1 and 99999, fall back to windows-1251.
    const Case cases[] = {
        {936, "GB18030"},       {950, "Big5"},          {932, "Shift_JIS"},      {65001, "UTF-8"},
        {1251, "windows-1251"}, {1252, "windows-1252"}, {1250, "windows-1250"},  {874, "windows-874"},
        {949, "windows-949"},   {1, "windows-1251"},    {99999, "windows-1251"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codePageForWindowsNumber(c.number), c.page) << c.number;
        EXPECT_TRUE(codePageUsable(c.page)) << c.page;
    }
}

// The "CodePage" setting decides when it names one; else the locale's stands in.
TEST(CipherSettings, TheCodePageSettingDecidesElseTheLocale) {
    struct Case {
        const char* settings;  // null: no settings file
        const char* locale;
        const char* page;
    };
    // An empty CodePage entry counts as none, just like a missing entry or a missing file: the
    // locale then decides.
    const Case cases[] = {
        {nullptr, "zh_CN.UTF-8", "GB18030"},
        {"[Language]\r\nLanguage=中国人\r\n", "zh_TW.UTF-8", "Big5"},
        {"[Project]\r\nCodePage=\r\n", "zh_SG", "GB18030"},
        {"[Project]\r\nCodePage=windows-1251\r\n", "zh_CN.UTF-8", "windows-1251"},
        {"[Project]\r\nCodePage=UTF-8\r\n", "ru_RU.UTF-8", "UTF-8"},
        {"[Project]\r\nKey=abc\r\n", "ru_RU.UTF-8", "windows-1251"},
        {nullptr, "C", "windows-1251"},
    };
    // The process number in the name keeps test runs that go on at the same time from sharing the
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quotaris-settings-" + std::to_string(::getpid()) + ".ini"))
            .string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings ? c.settings : "(no file)") + " under " + c.locale);
        // The file of the case before must go first. Otherwise the last case, which stands for no
        // file, would read the one left by its predecessor.
        std::remove(path.c_str());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before it is read. Binary mode keeps CR LF as given.
        if (c.settings) std::ofstream(path, std::ios::binary) << c.settings;
        testing::LocaleEnvironment env(c.locale);
        EXPECT_EQ(readCipherSettings(path).codePage, c.page);
    }
    std::remove(path.c_str());
}

TEST(ProjectFileText, FirstLineIsTheCipherAndANulEndsTheText) {
    EXPECT_EQ(cipherTextOf("abcd\r\nef"), "abcd");
    EXPECT_EQ(cipherTextOf("abcd\nef"), "abcd");
    EXPECT_EQ(cipherTextOf("abcd"), "abcd");
    using L = std::vector<std::string>;
    // CR LF, LF and CR alone each end one line. An ending at the close of the text adds no empty
    // line, but an empty line in the middle is kept.
    EXPECT_EQ(splitProjectLines("a\r\nb\nc\rd"), (L{"a", "b", "c", "d"}));
    EXPECT_EQ(splitProjectLines("a\r\n"), (L{"a"}));
    EXPECT_EQ(splitProjectLines("a\r\n\r\nb"), (L{"a", "", "b"}));
    // The length 9 is given because the string would otherwise stop at the NUL. Everything from
    // the NUL on is ignored, including the later line "d".
    EXPECT_EQ(splitProjectLines(std::string("a\r\nb\0c\r\nd", 9)), (L{"a", "b"}));
    EXPECT_EQ(splitProjectLines(""), L{});
}

TEST(ProjectFileText, TheExtensionTestIgnoresCase) {
    EXPECT_TRUE(isProjectFileName("/a/b.project"));
    EXPECT_TRUE(isProjectFileName("/a/b.PROJECT"));
    EXPECT_TRUE(isProjectFileName("C:\\a\\b.Project"));
    EXPECT_FALSE(isProjectFileName("/a/b.ini"));
    // Only the end of the file name counts: ".project" in a folder name, before another extension,
    // or without its dot does not.
    EXPECT_FALSE(isProjectFileName("/a.project/b"));
    EXPECT_FALSE(isProjectFileName("/a/b.project.ini"));
    EXPECT_FALSE(isProjectFileName("/a/project"));
}

}  // namespace
}  // namespace quotaris
