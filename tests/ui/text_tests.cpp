// String lists, comma texts, the settings profile file and number formats.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "folder_state.h"
#include "ui/file_layer.h"
#include "ui/ini.h"
#include "ui/numbers.h"
#include "ui/text.h"

namespace ui {
namespace {

using quotaris::testing::modeOf;
using quotaris::testing::namesIn;

// The mode is set before the text goes in, so the split runs under the mode that the caller asked
// for. A fresh list for each call means no items or settings carry over between cases.
std::vector<std::string> fromComma(const std::string& text, bool strict) {
    StringList l;
    l.strictDelimiter = strict;
    l.setCommaText(text);
    return l.items();
}

// Both flags are set before commaText() is asked for, because they decide which items get quotes.
// edgeBlanks is off by default, so an item such as " a" is then written bare in strict mode.
std::string toComma(const std::vector<std::string>& items, bool strict, bool edgeBlanks = false) {
    StringList l;
    l.strictDelimiter = strict;
    l.quoteEdgeBlanks = edgeBlanks;
    l.assign(items);
    return l.commaText();
}

using Items = std::vector<std::string>;

// By default a blank outside quotes separates items just as a comma does, and blanks around a
// comma vanish. In strict mode the comma alone separates and blanks belong to the item. So "red
// apple,green" gives three items by default and two in strict mode.
TEST(CommaText, ReadingInBothModes) {
    struct Case {
        const char* text;
        Items byDefault, strict;
    };
    // Pairs to keep in mind: an empty text gives no items, while a quoted empty text gives one
    // empty item. "a, " ends in a blank and not a comma, so the default mode stops at "a" while
    // strict mode keeps the blank as a second item.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}, {"a", "b", "c"}},
        {"red apple,green", {"red", "apple", "green"}, {"red apple", "green"}},
        {" a , b", {"a", "b"}, {" a ", " b"}},
        {"\"x, y\",z", {"x, y", "z"}, {"x, y", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}, {"say \"hi\""}},
        {"a,", {"a", ""}, {"a", ""}},
        {"a, ", {"a"}, {"a", " "}},  // only a comma that ends the text adds an empty item
        {"a ,", {"a", ""}, {"a ", ""}},
        {"a,,b", {"a", "", "b"}, {"a", "", "b"}},
        {"", {}, {}},
        {"\"\"", {""}, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromComma(c.text, false), c.byDefault) << c.text;
        EXPECT_EQ(fromComma(c.text, true), c.strict) << c.text;
    }
}

// An item is quoted when the reader of the same mode would otherwise split or lose it. "red apple"
// needs quotes by default, where a blank separates, but not in strict mode. A quote inside an item
// is doubled and the whole item is wrapped.
TEST(CommaText, WritingQuotesOnlyWhatTheModeNeeds) {
    struct Case {
        Items items;
        const char* byDefault;
        const char* strict;
    };
    // A lone empty item must be written as two quotes, since an empty text would read back as no
    // items. After another item it needs none: "a," already reads back as "a" and an empty item.
    const Case cases[] = {
        {{"a", "b"}, "a,b", "a,b"},
        {{"red apple", "x"}, "\"red apple\",x", "red apple,x"},
        {{"x, y"}, "\"x, y\"", "\"x, y\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {{""}, "\"\"", "\"\""},
        {{"a", ""}, "a,", "a,"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toComma(c.items, false), c.byDefault);
        EXPECT_EQ(toComma(c.items, true), c.strict);
    }
}

TEST(CommaText, StrictRoundTripKeepsInnerBlanksAndEdgeBlanksWhenQuoted) {
    // One item for each hard case: an inner blank, a comma, blanks at both edges, an empty item
    // between others, and a quote inside a word.
    Items items = {"Сталь 3", "x, y", "  padded ", "", "q\"uote"};
    StringList back;
    back.strictDelimiter = true;
    // The text is written and read in the same strict mode. A default-mode reader would split
    // "Сталь 3" at its blank, which strict writing leaves unquoted.
    back.setCommaText(toComma(items, true, true));
    EXPECT_EQ(back.items(), items);
    // The flag changes the written form of a blank at the edge. Without it the blank still stands
    // in the text, and a strict reader keeps it.
    EXPECT_EQ(toComma({" a"}, true, true), "\" a\"");
    EXPECT_EQ(toComma({" a"}, true, false), " a");
}

// Long items are searched eight bytes at a time: a comma or quote anywhere in
// one, Cyrillic around it, is found wherever it stands.
TEST(CommaText, ACommaOrQuoteAnywhereInALongItemIsQuoted) {
    // The inner blanks ask for no quotes in strict mode, so the inserted mark is the sole reason
    // for quoting.
    const std::string base = "Значение 12.30 abc";  // 30 bytes
    // The offset counts bytes and runs up to and including the end, so the mark also lands first
    // and last. At offset 1 it falls between the two bytes of the first Cyrillic letter, which
    // must not hide it from the search.
    for (char mark : {',', '"'})
        for (std::size_t at = 0; at <= base.size(); ++at) {
            std::string item = base;
            item.insert(at, 1, mark);
            std::string quoted = "\"";
            // Builds the expected text independently of the writer: a quote becomes two, any other
            // byte is copied as it is.
            for (char c : item) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            quoted += "\"";
            // The second item shows that quoting closes before the separating comma and does not
            // spread to a plain neighbour.
            EXPECT_EQ(toComma({item, "x"}, true), quoted + ",x") << mark << " at " << at;
        }
    // The counter-check: without a mark the same long text is written bare, so the search must not
    // report a match that is not there.
    EXPECT_EQ(toComma({base, base}, true), base + "," + base);
}

// With two items, remove() takes 0 to 1 and insert() takes 0 to 2, as inserting at the count
// appends. The last check also shows that the refused calls changed nothing: a, b, c less the
// first item is b, c.
TEST(Lines, AnIndexOutsideTheListIsAnError) {
    StringList l{"a", "b"};
    EXPECT_THROW(l.remove(2), std::out_of_range);
    EXPECT_THROW(l.remove(-1), std::out_of_range);
    EXPECT_THROW(l.insert(3, "x"), std::out_of_range);
    l.insert(2, "c");  // at the end is still inside
    l.remove(0);
    EXPECT_EQ(l.items(), (Items{"b", "c"}));
}

TEST(Lines, TextSplitsAtEveryLineBreakAndATrailingBreakAddsNoLine) {
    StringList l;
    // The text mixes three kinds of break: CR LF counts as one, and a lone LF or a lone CR as one
    // each. The two LFs in a row therefore leave one empty line between "two" and "four".
    l.setText("one\r\ntwo\n\nfour\r");
    EXPECT_EQ(l.items(), (Items{"one", "two", "", "four"}));
    // Writing puts CR LF after each line, the last one included, so the kinds of break that were
    // read are not preserved.
    EXPECT_EQ(l.text(), "one\r\ntwo\r\n\r\nfour\r\n");
    l.setText("");
    EXPECT_TRUE(l.empty());
}

// Trimming takes tabs, blanks and line breaks from both ends and leaves the inner blank alone. The
// comparison has to fold Cyrillic and accented Latin letters too, where changing the case of
// single ASCII bytes would not be enough.
TEST(TextHelpers, TrimAndCase) {
    EXPECT_EQ(trim("\t  a b \r\n"), "a b");
    EXPECT_TRUE(sameTextCI("СТАЛЬ", "сталь"));
    EXPECT_TRUE(sameTextCI("Äpfel", "äPFEL"));
    EXPECT_FALSE(sameTextCI("a", "b"));
}

// --- Numbers

TEST(WholeNumbers, AcceptedAndRejectedTexts) {
    // The value is compared just for accepted texts; in the rejected rows it is a filler.
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Blanks may lead but not trail, and the sign needs a digit after it. The limits are those of
    // 32 bits: 2147483647 passes and 2147483648, one more, is refused instead of wrapping. A digit
    // from another script is no digit here, and a hexadecimal prefix belongs to strToIntHex.
    const Case cases[] = {
        {"12", true, 12},
        {"  7", true, 7},
        {"-3", true, -3},
        {"+4", true, 4},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"", false, 0},
        {"1 ", false, 0},
        {"1.5", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
        {"٣", false, 0},
    };
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_EQ(strToInt(c.text), c.value) << c.text;
        } else {
            // The exception is caught by hand because its message is checked as well as its type.
            // If nothing is thrown, ADD_FAILURE reports the text that was wrongly accepted.
            try {
                strToInt(c.text);
                ADD_FAILURE() << c.text;
            } catch (const ConvertError& e) {
                // The message quotes the text unchanged, with its blanks: "1 " is reported as '1
                // ', and an empty text as two quotes with nothing between.
                EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' is not a valid integer value.");
            }
        }
    }
    // Both prefixes, 0x and $, mark a hexadecimal number.
    EXPECT_EQ(strToIntHex("0x10"), 16);
    EXPECT_EQ(strToIntHex("$FF"), 255);
}

// The caller passes the separator, and the other one is not accepted in its place: "12,5" reads
// with a comma and fails with a point. Unlike the whole numbers, a blank may follow the number,
// but a blank inside, as in "1 000", is an error.
TEST(Decimals, ReadInTheSystemSeparator) {
    struct Case {
        const char* text;
        char sep;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5", '.', true, 12.5}, {"12,5", ',', true, 12.5}, {"12,5", '.', false, 0},
        {" -3 ", '.', true, -3},   {"1E3", '.', true, 1000},  {"1 000", '.', false, 0},
        {"abc", '.', false, 0},    {"", '.', false, 0},       {"Edit96", '.', false, 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(tryStrToFloat(c.text, c.sep, v), c.ok) << c.text;
        // After a refusal the value is not looked at, so the test sets no rule for what a failed
        // call leaves in it.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

// The shortest text within 15 significant digits is chosen. 0.1 + 0.2 is stored as slightly more
// than 0.3, and the excess falls beyond the fifteenth digit.
TEST(GeneralFormat, FifteenDigitsShortestForm) {
    struct Case {
        double value;
        char sep;
        const char* text;
    };
    // The switch to an exponent is fixed from both sides: 999999999999999 has 15 digits and stays
    // plain while 1e15 has 16 and becomes 1E15; 0.0001 stays plain while 5e-5 becomes 5E-5. The
    // exponent has no plus sign and no padding zeros, and negative zero loses its sign.
    const Case cases[] = {
        {0, '.', "0"},
        {-0.0, '.', "0"},
        {1e18, '.', "1E18"},
        {5e-5, '.', "5E-5"},
        {0.0001, '.', "0.0001"},
        {12.5, ',', "12,5"},
        {1.0 / 3, '.', "0.333333333333333"},
        {100, '.', "100"},
        {999999999999999, '.', "999999999999999"},
        {1e15, '.', "1E15"},
        {-2.5, '.', "-2.5"},
        {1.5e20, ',', "1,5E20"},
        {0.1 + 0.2, '.', "0.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGeneral(c.value, c.sep), c.text) << c.value;
}

// --- Settings profile

class Profile : public ::testing::Test {
protected:
    // The test's name keeps the folders of different tests apart. The seed can be the same in two
    // runs, so the folder may already exist when a test begins.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quotaris-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Set in SetUp(), which makes the folder but not the file; a test that needs an existing file
    // calls write() first.
    std::string path;
    void SetUp() override {
        // Clears what an interrupted run may have left, since its TearDown() would not have run.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "Settings.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Binary mode keeps CR LF as it stands, so tests compare exact bytes. A file that cannot be
    // opened reads as an empty string here, with no error.
    std::string content() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The stream is a temporary, so it is flushed and closed when the statement ends, and the file
    // is complete before the next line runs. Earlier contents are truncated.
    void write(const std::string& s) const { std::ofstream(path, std::ios::binary) << s; }
};

TEST_F(Profile, ReadingAMissingFileGivesTheDefaultAndCreatesNothing) {
    IniProfile ini(path);
    // The default differs from the section and key names, so the result cannot be an echo of
    // either.
    EXPECT_EQ(ini.readString("Language", "Language", "dflt"), "dflt");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Profile, WritesGoThroughAtOnceInSectionOrder) {
    IniProfile ini(path);
    ASSERT_TRUE(ini.writeString("Language", "Language", "English"));
    // Read straight from the disk while the profile object is still alive: the write does not wait
    // for its destructor.
    EXPECT_EQ(content(), "[Language]\r\nLanguage=English\r\n");
    ASSERT_TRUE(ini.writeString("Autorun", "Autorun", "/p/x.project"));
    // Replacing a value keeps its line where it was; the section does not move behind [Autorun].
    ASSERT_TRUE(ini.writeString("Language", "Language", "中国人"));
    EXPECT_EQ(content(), "[Language]\r\nLanguage=中国人\r\n[Autorun]\r\nAutorun=/p/x.project\r\n");
    // The section is found in spite of the lower-case name, and the heading keeps the spelling it
    // has in the file.
    ASSERT_TRUE(ini.writeString("language", "Extra", "1"));  // a new key ends its own section
    EXPECT_EQ(content(), "[Language]\r\nLanguage=中国人\r\nExtra=1\r\n[Autorun]\r\nAutorun=/p/x.project\r\n");
}

TEST_F(Profile, ReadingIgnoresCaseTrimsAndDropsOnePairOfQuotes) {
    // The lines end in a bare LF, which is accepted as well as CR LF.
    write("; comment\n[LANGUAGE]\nlanguage =  \"English\"  \n[Autorun]\nAutorun=\n[Other]\nKey=\"\"x\"\"\n");
    IniProfile ini(path);
    EXPECT_EQ(ini.readString("Language", "Language", "d"), "English");
    // A key that is present with nothing after the equals sign has an empty value; the default is
    // for a missing key or section.
    EXPECT_EQ(ini.readString("Autorun", "Autorun", "d"), "");
    // Just the outer pair of quotes goes: two quotes on either side of x become one on either
    // side.
    EXPECT_EQ(ini.readString("Other", "Key", "d"), "\"x\"");
    EXPECT_EQ(ini.readString("Missing", "Key", "d"), "d");
}

// Copies whole strings, so n counts characters even when one of them takes several bytes in UTF-8.
std::string repeat(const std::string& s, std::size_t n) {
    std::string r;
    for (std::size_t i = 0; i < n; ++i) r += s;
    return r;
}

// The limit counts UTF-16 units, not bytes: 2047 Cyrillic letters take 4094 bytes and are kept
// whole. The write itself succeeds even for a longer value.
TEST_F(Profile, LongValuesAreCutAt2047CharactersWhenReadBack) {
    struct Case {
        std::string written, read;
    };
    // The mixed row gives 1 + 2046 = 2047 units. The emoji row gives 1023 * 2 = 2046: one unit is
    // left over, and half a pair must not be used to fill it.
    const Case cases[] = {
        {repeat("x", 3000), repeat("x", 2047)},
        {repeat("ж", 3000), repeat("ж", 2047)},
        {"a" + repeat("ж", 2047), "a" + repeat("ж", 2046)},
        {repeat("中", 2047), repeat("中", 2047)},
        {repeat("😀", 1100), repeat("😀", 1023)},  // two units each; no pair is split
    };
    IniProfile ini(path);
    for (const Case& c : cases) {
        ASSERT_TRUE(ini.writeString("S", "K", c.written));
        // The expected length in bytes is printed on failure, as the values are too long to tell
        // apart by eye.
        EXPECT_EQ(ini.readString("S", "K", ""), c.read) << c.read.size();
    }
}

TEST_F(Profile, OfASectionNamedTwiceOnlyTheFirstCounts) {
    // The first [Language] section lacks the key and the second, spelled in lower case, has it.
    // This tells a search that stops at the first section from one that goes on.
    write("[Language]\r\nOther=1\r\n[Autorun]\r\nAutorun=x\r\n[language]\r\nLanguage=English\r\n");
    IniProfile ini(path);
    EXPECT_EQ(ini.readString("Language", "Language", "d"), "d");
    // The write has to choose the same section as the read. If it changed the later one, it would
    // report success and the next read would still give the default.
    ASSERT_TRUE(ini.writeString("Language", "Language", "中国人"));
    EXPECT_EQ(ini.readString("Language", "Language", "d"), "中国人");
    EXPECT_EQ(ini.readString("Autorun", "Autorun", "d"), "x");
}

TEST_F(Profile, AnUnwritableFileIsReported) {
    std::filesystem::create_directory(path);  // a folder where the file should be
    IniProfile ini(path);
    EXPECT_FALSE(ini.writeString("Language", "Language", "English"));
}

// A file service that refuses to read an existing file, and records writes.
struct RefusingFiles : ProfileFiles {
    // Starts as a refusal; a test switches it to Ok to let the same profile object through.
    Read answer = Read::Refused;
    std::string stored;
    std::vector<std::string> replaced;
    // The contents are filled in just for Ok, so on a refusal the caller's string stays as it was.
    Read read(const std::string&, std::string& contents) override {
        if (answer == Read::Ok) contents = stored;
        return answer;
    }
    // This never fails, so a false result from writeString() with this service must come from the
    // refused read.
    bool replace(const std::string& path, const std::string& contents) override {
        replaced.push_back(path);
        stored = contents;
        return true;
    }
};

TEST_F(Profile, AFileThatCannotBeReadIsNeverOverwritten) {
    RefusingFiles files;
    IniProfile ini(path, files);
    // Were a refused read taken for an empty file, the write would replace the user's settings
    // with this one key.
    EXPECT_FALSE(ini.writeString("Autorun", "Autorun", "/p/x.project"));
    EXPECT_EQ(ini.readString("Language", "Language", "d"), "d");
    EXPECT_TRUE(files.replaced.empty());

    // The profile object is the same one that was refused before. It must ask the file service
    // again and not hold on to the earlier failure.
    files.answer = ProfileFiles::Read::Ok;
    files.stored = "[Language]\r\nLanguage=English\r\n";
    EXPECT_TRUE(ini.writeString("Autorun", "Autorun", "/p/x.project"));
    // One write makes exactly one replacement, and the stored text shows that the old section was
    // merged in.
    EXPECT_EQ(files.replaced, std::vector<std::string>{path});
    EXPECT_EQ(files.stored, "[Language]\r\nLanguage=English\r\n[Autorun]\r\nAutorun=/p/x.project\r\n");
}

TEST_F(Profile, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    write("[Language]\r\nLanguage=English\r\n");
    std::filesystem::path keep = dir / "before.ini";
    // A hard link is a second name for the same file. Renaming a new file over the path leaves
    // this name on the old contents, while writing in place would change what both names show.
    std::filesystem::create_hard_link(path, keep);  // the old file, as a reader that has it open sees it
    IniProfile ini(path);
    ASSERT_TRUE(ini.writeString("Autorun", "Autorun", "/p/x.project"));
    EXPECT_EQ(content(), "[Language]\r\nLanguage=English\r\n[Autorun]\r\nAutorun=/p/x.project\r\n");
    // Renamed over, not rewritten in place: the old file is whole.
    std::ifstream old(keep, std::ios::binary);
    std::stringstream was;
    was << old.rdbuf();
    EXPECT_EQ(was.str(), "[Language]\r\nLanguage=English\r\n");
    // The extra link goes first, so that the listing shows just what the write itself left in the
    // folder.
    std::filesystem::remove(keep);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Settings.ini"});
}

TEST_F(Profile, AFileWithoutReadPermissionKeepsItsContents) {
    write("[Language]\r\nLanguage=English\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_write);
    IniProfile ini(path);
    // Permission bits do not stop root, so the expected result is found by trying to open the file
    // and not assumed.
    bool readable = static_cast<bool>(std::ifstream(path));  // root reads anything
    EXPECT_EQ(ini.writeString("Autorun", "Autorun", "x"), readable);
    // Read permission must come back before content() is called, or the file would look empty.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    if (!readable) {
        EXPECT_EQ(content(), "[Language]\r\nLanguage=English\r\n");
    }
}

TEST_F(Profile, AFileThatIsNotUtf8IsReadAsWindows1251AndWrittenBackAsUtf8) {
    // "Русский" and "Печать" in windows-1251.
    write("[Language]\r\nLanguage=\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n[Print]\r\nTitle=\xCF\xE5\xF7\xE0\xF2\xFC\r\n");
    // The bytes D0 F3 are not valid UTF-8, as F3 cannot continue the character that D0 begins;
    // that is how such a file can be told from a UTF-8 one.
    IniProfile ini(path);
    EXPECT_EQ(ini.readString("Language", "Language", "d"), "Русский");
    ASSERT_TRUE(ini.writeString("Autorun", "Autorun", "/p/x.project"));
    // The write touches neither of the Russian values, yet both are converted. A file in two
    // encodings at once could not be read back.
    EXPECT_EQ(content(),
              "[Language]\r\nLanguage=Русский\r\n[Print]\r\nTitle=Печать\r\n[Autorun]\r\nAutorun=/p/x.project\r\n");
    EXPECT_EQ(ini.readString("Print", "Title", "d"), "Печать");
}

// A settings file kept private, or linked from a synced folder, stays so.
TEST_F(Profile, AWriteKeepsThePermissionBitsAndTheLink) {
    write("[Language]\r\nLanguage=English\r\n");
    ::chmod(path.c_str(), 0600);
    IniProfile ini(path);
    ASSERT_TRUE(ini.writeString("Autorun", "Autorun", "/p/x.project"));
    // A new file put in place of the old one would have its own bits, so the old ones have to be
    // carried over.
    EXPECT_EQ(modeOf(path), 0600u);

    const std::filesystem::path synced = dir / "synced";
    std::filesystem::create_directory(synced);
    std::filesystem::rename(path, synced / "Settings.ini");
    // The target is relative and is resolved from the folder that holds the link, which is where
    // the path points.
    std::filesystem::create_symlink("synced/Settings.ini", path);
    ASSERT_TRUE(ini.writeString("Language", "Language", "中国人"));
    // Renaming over the path itself would replace the link with a plain file and cut off the
    // synced copy. The new file has to go over the link's target.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(content(), "[Language]\r\nLanguage=中国人\r\n[Autorun]\r\nAutorun=/p/x.project\r\n");
    EXPECT_EQ(modeOf(synced / "Settings.ini"), 0600u);
    // Both folders are listed, since a temporary file could be left beside the link or beside its
    // target.
    EXPECT_EQ(namesIn(synced), std::vector<std::string>{"Settings.ini"});
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"Settings.ini", "synced"}));
}

TEST_F(Profile, AFileReadOnlyForItsOwnerIsNotWritten) {
    const std::string before = "[Language]\r\nLanguage=English\r\n";
    write(before);
    // 0466 lets group and others write but not the owner, so finding some write bit is not enough:
    // the owner's bit decides. Renaming over a file needs rights on the folder and not on the
    // file, so the bits must be looked at explicitly.
    for (unsigned mode : {0444u, 0400u, 0466u}) {
        ::chmod(path.c_str(), mode);
        IniProfile ini(path);
        EXPECT_FALSE(ini.writeString("Language", "Language", "Русский")) << mode;
        EXPECT_EQ(content(), before);
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(ini.readString("Language", "Language", "d"), "English");
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Settings.ini"});
}

// A folder in which no file can be made (what its rights say, whoever runs this).
struct ClosedFolder : FileLayer {
    // Opening without O_CREAT passes through, so the existing settings can still be read and just
    // the making of a new file fails.
    int open(const std::string& p, int flags, int mode) override {
        if (flags & O_CREAT) {
            errno = EACCES;
            return -1;
        }
        return FileLayer::open(p, flags, mode);
    }
    // A file without a name is another way to start a new one, so it is refused with the same
    // error.
    int openUnnamed(const std::string&, int) override {
        errno = EACCES;
        return -1;
    }
};

TEST_F(Profile, AFolderThatTakesNoNewFileLeavesTheFileAsItIs) {
    const std::string before = "[Language]\r\nLanguage=English\r\n";
    write(before);
    ClosedFolder closed;
    // The layer is set for the whole program and points to a local object. It must be reset before
    // the test ends, so the result is kept and checked afterwards.
    setFileLayer(&closed);
    IniProfile ini(path);
    const bool written = ini.writeString("Autorun", "Autorun", "x");
    setFileLayer(nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(content(), before);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Settings.ini"});
}

TEST_F(Profile, WhatAKilledWriteLeftGoesWithTheNextWrite) {
    write("[Language]\r\nLanguage=English\r\n");
    // A half-written temporary file, as a write stopped in the middle would leave it. The settings
    // file beside it is whole, as the rename never took place.
    std::ofstream(dir / ".qx00ff00ff.tmp", std::ios::binary) << "[Language]\r\nLang";
    IniProfile ini(path);
    ASSERT_TRUE(ini.writeString("Autorun", "Autorun", "x"));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Settings.ini"});
}

// As the platform's profile functions keep it after a byte-order mark: every
// key is read, and the first write turns the file into UTF-8 with all of them.
TEST_F(Profile, AUtf16FileWithAByteOrderMarkIsReadAndWrittenBackAsUtf8) {
    // The emoji takes two UTF-16 units, so the reader has to join a pair as well as decode single
    // units.
    const std::u16string text = u"[Language]\r\nLanguage=Русский\r\n[Print]\r\nTitle=报价 😀\r\n";
    struct Case {
        const char* what;
        bool bigEndian;
        bool oddByte;  // a last byte short of a unit
    };
    for (const Case& c : {Case{"little-endian", false, false}, Case{"big-endian", true, false},
                          Case{"little-endian cut short", false, true}}) {
        SCOPED_TRACE(c.what);
        std::string bytes = c.bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        // Each unit is cut into two bytes in the wanted order: the letter Р, 0x0420, becomes 20 04
        // in little-endian and 04 20 in big-endian.
        for (char16_t u : text) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            bytes += c.bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        // One byte after the last full pair makes the length odd, so the reader must not fetch a
        // second byte that is not there.
        if (c.oddByte) bytes += 'A';
        write(bytes);
        IniProfile ini(path);
        EXPECT_EQ(ini.readString("Language", "Language", "d"), "Русский");
        EXPECT_EQ(ini.readString("Print", "Title", "d"), "报价 😀");
        ASSERT_TRUE(ini.writeString("Autorun", "Autorun", "/p/x.project"));
        // The odd byte turns into the replacement character EF BF BD on a line of its own. It
        // stays at the end of [Print], before the new section, and costs none of the keys.
        EXPECT_EQ(content(), std::string("[Language]\r\nLanguage=Русский\r\n[Print]\r\nTitle=报价 😀\r\n") +
                                 (c.oddByte ? "\xEF\xBF\xBD\r\n" : "") + "[Autorun]\r\nAutorun=/p/x.project\r\n");
    }
}

TEST(Utf8, ValidityAndCharacterLengths) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"abc", true},
        {"Русский", true},
        {"中国人😀", true},
        {"\xD0", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xD0\xF3\xF1", false},      // windows-1251
    };
    for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
    // A byte that leads no character (a continuation byte, F8-FF) stands alone.
    const std::pair<unsigned char, std::size_t> leads[] = {{'a', 1},  {0x80, 1}, {0xBF, 1}, {0xC2, 2},
                                                           {0xD0, 2}, {0xE4, 3}, {0xF0, 4}, {0xF7, 4},
                                                           {0xF8, 1}, {0xFC, 1}, {0xFF, 1}};
    // The length is read from the lead byte alone: F7 gives 4 although no valid character starts
    // with it. The result is at least 1 for these bytes, so a scan that steps by it moves on even
    // in broken text.
    for (const auto& [lead, length] : leads) EXPECT_EQ(utf8CharLength(lead), length) << int(lead);
}

TEST(ProjectText, WholeValuesAndCaseInsensitiveNames) {
    // Well above the 2047 units at which IniProfile cuts a value; a project text gives it back
    // whole.
    std::string longValue(5000, 'a');
    IniText t("[Main]\r\nTitle= Длинный \r\n[ZnCombo]\r\nc1=" + longValue + "\r\n");
    EXPECT_TRUE(t.hasSection("main"));
    EXPECT_FALSE(t.hasSection("nope"));
    EXPECT_EQ(t.value("MAIN", "title", ""), "Длинный");
    EXPECT_EQ(t.value("ZnCombo", "c1", "").size(), 5000u);
    EXPECT_FALSE(t.hasKey("ZnCombo", "c2"));
}

TEST(ProjectText, ThousandsOfSectionsAndKeysAreEachFoundAndTheFirstOfANameWins) {
    // A key before the first heading belongs to no section, and an empty section name must not
    // find it.
    std::string text = "orphan=before any section\r\n";
    for (int s = 0; s < 3000; ++s) {
        text += "[Sec" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 3; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(s * 10 + k) + "\r\n";
        // The same key again in different case within one section: the earlier Key0 has to win
        // over it.
        text += "KEY0=later\r\n";
    }
    text += "[sec7]\r\nkey0=second section\r\n";
    IniText t(text);
    for (int s = 0; s < 3000; ++s) {
        // The name asked for is trimmed and compared without regard to case.
        ASSERT_TRUE(t.hasSection(" SEC" + std::to_string(s) + " ")) << s;
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(t.value("sec" + std::to_string(s), "key" + std::to_string(k), "-"), std::to_string(s * 10 + k))
                << s << "/" << k;
    }
    // 7 * 10 + 0 = 70, from the first Sec7, and not the value in the repeated section at the end.
    EXPECT_EQ(t.value("Sec7", "Key0", "-"), "70");
    EXPECT_FALSE(t.hasKey("Sec3000", "Key0"));
    EXPECT_FALSE(t.hasKey("", "orphan"));
    EXPECT_FALSE(t.hasKey("Sec1", "Key3"));
    // 3000 numbered headings and the repeated [sec7] make 3001. The listing keeps a repeated
    // heading even though lookups pass over it, and the orphan line adds none.
    EXPECT_EQ(t.sections().size(), 3001u);
}

}  // namespace
}  // namespace ui
