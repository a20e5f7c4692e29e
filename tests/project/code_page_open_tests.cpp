// Opening a project in the project code page: what the code page cannot read
// is told once, after the load, and the file is never written; a code page
// that cannot carry a project is refused at the save and at the open.
#include <unicode/ucnv.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "locale_environment.h"
#include "project/messages.h"
#include "project_fixture.h"

namespace quotaris::testing {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

void setCodePage(ProjectWorld& pw, const char* page) {
    writeFile(settingsPath(pw.p), readFile(settingsPath(pw.p)) + "\r\n[Project]\r\nCodePage=" + page + "\r\n");
}

// How many U+FFFD ICU's own reading of bytes in page gives.
std::size_t replacementsReadingIn(const std::string& bytes, const char* page) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open(page, &err);
    std::vector<UChar> out(bytes.size() * 2 + 4);
    const int32_t n = ucnv_toUChars(c, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &err);
    ucnv_close(c);
    EXPECT_TRUE(U_SUCCESS(err)) << u_errorName(err);
    return static_cast<std::size_t>(std::count(out.begin(), out.begin() + n, 0xFFFD));
}

// A whole project holding text, as a program with the code page page saves it.
std::string projectBytes(const std::string& text, const char* page) {
    ProjectWorld author;
    author.m().nameEdit(1).setText("Фасад");
    author.m().Edit(80).setText(text);
    return toCodePage(writeProjectText(author.w(), page), page);
}

struct OpenCase {
    const char* what;
    const char* setting;  // null: none
    const char* language;
    std::string name;   // of the file
    std::string bytes;  // the project text's bytes (enciphered for a ".project" name)
    std::string edit80;
    std::optional<std::size_t> unreadable;  // told, with this count; empty: the count ICU's own reading gives
    bool told = true;
};

std::string plainProject(const std::string& edit80Bytes) { return "[EditTxt]\r\nEdit80Txt=" + edit80Bytes + "\r\n"; }

// Each file is opened the way a person does; the load step runs after its
// 5,000 ms. What the code page cannot read is told once, when the load has
// put the project in the windows and given them back (the main window
// enabled, the progress window gone), in the interface language, with the
// program's name as its title; the file is not written, not even touched.
TEST(CodePageOpen, WhatTheCodePageCannotReadIsToldOnceAfterTheLoad) {
    const std::string cyrillic = "«Шкаф» №1, Дуб";
    const std::string chinese = "許功蓋 门 橡木 €";  // Big5 and GB18030 pairs with "\" and "@" as their second byte
    const OpenCase cases[] = {
        {"a windows-1251 project under UTF-8", "UTF-8", "English", "old.project",
         projectBytes(cyrillic, "windows-1251"), "", std::nullopt},
        {"a windows-1251 text under UTF-8, in Russian", "UTF-8", "Русский", "old.ini", plainProject("\xC4\xF3\xE1"),
         kReplacement + kReplacement + kReplacement, 3},
        {"a UTF-8 value cut short at its end, in Chinese", "UTF-8", "中国人", "cut.ini", plainProject("Шкаф \xD0"),
         "Шкаф " + kReplacement, 1},
        {"a GB18030 value cut short at its end", "GB18030", "English", "cut.ini",
         plainProject(toCodePage("门 ", "GB18030") + "\x81"), "门 " + kReplacement, 1},
        // Three bytes of four: the first cannot be read, the "0" after it is
        // read as itself, and the last lead byte again cannot be read.
        {"a GB18030 four-byte unit cut short at its end", "GB18030", "English", "cut.ini",
         plainProject(toCodePage("门 ", "GB18030") + "\x81\x30\x81"), "门 " + kReplacement + "0" + kReplacement, 2},
        {"a Big5 value cut short at its end", "Big5", "English", "cut.ini",
         plainProject(toCodePage("門 ", "Big5") + "\xAA"), "門 " + kReplacement, 1},
        {"a broken Big5 pair inside a value", "Big5", "English", "pair.ini",
         plainProject("a\xAA\x20" + toCodePage("門", "Big5")), "a" + kReplacement + " 門", 1},
        {"the windows-1251 project under windows-1251", "windows-1251", "English", "old.project",
         projectBytes(cyrillic, "windows-1251"), cyrillic, 0, false},
        {"the windows-1251 project with no setting", nullptr, "English", "old.project",
         projectBytes(cyrillic, "windows-1251"), cyrillic, 0, false},
        {"a GB18030 project under GB18030", "GB18030", "中国人", "zh.project", projectBytes(chinese + " 😀", "GB18030"),
         chinese + " 😀", 0, false},
        {"a Big5 project under Big5", "Big5", "中国人", "zh.project", projectBytes("許功蓋 門 松木", "Big5"),
         "許功蓋 門 松木", 0, false},
        // Read whole, though not as written: nothing to tell.
        {"a UTF-8 text under windows-1251", "windows-1251", "English", "utf8.ini", plainProject("Шкаф"), "РЁРєР°С„", 0,
         false},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        if (c.setting) setCodePage(pw, c.setting);
        pw.w().Form40->ComboBox(1).setText(c.language);
        const std::string file = pw.path(c.name);
        const std::string content =
            isProjectFileName(c.name) ? EncodeProjectText(c.bytes, defaultProjectKey()) + "\r\n" : c.bytes;
        writeFile(file, content);
        const auto modified = std::filesystem::last_write_time(file);
        struct Seen {
            bool usable;
            std::string edit80;
        };
        std::vector<Seen> seen;
        pw.p.messages.whileShown = [&] { seen.push_back({pw.usable(), pw.m().Edit(80).text()}); };
        WriteRecorder recorder;
        {
            LayerGuard guard(recorder);
            pw.p.files.answers.push_back(file);
            pw.m().Open->userClick();
            pw.p.advance(4999);
            EXPECT_TRUE(pw.p.messages.shown.empty()) << pw.p.messages.lastText();
            pw.p.advance(1);
            pw.p.advance(10000);
        }
        EXPECT_TRUE(pw.usable());
        EXPECT_FALSE(pw.stagingExists());
        EXPECT_EQ(readFile(file), content);
        EXPECT_EQ(std::filesystem::last_write_time(file), modified);
        for (const std::string& w : recorder.writes) EXPECT_EQ(w.find(file), std::string::npos) << w;
        if (!c.edit80.empty()) {
            EXPECT_EQ(pw.m().Edit(80).text(), c.edit80);
        }
        if (!c.told) {
            EXPECT_TRUE(pw.p.messages.shown.empty()) << pw.p.messages.lastText();
            continue;
        }
        ASSERT_EQ(pw.p.messages.shown.size(), 1u);
        const auto& told = pw.p.messages.shown[0];
        const std::size_t count = c.unreadable ? *c.unreadable : replacementsReadingIn(c.bytes, c.setting);
        EXPECT_GT(count, 0u);
        EXPECT_EQ(told.kind, ui::MessageKind::Plain);
        EXPECT_EQ(told.title, kProgramName);
        const Language language = languageNamed(c.language).value_or(Language::Russian);
        EXPECT_EQ(told.text, formatMessage(ProjectMessages::unreadableCharacters()[language],
                                           {file, std::to_string(count), c.setting, settingsPath(pw.p)}));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].usable);
        EXPECT_EQ(seen[0].edit80, pw.m().Edit(80).text());
    }
}

// Whatever the "CodePage" setting names, an open loads or is refused as
// before, tells at most one thing, and never writes the file.
TEST(CodePageOpen, AnySettingOpensOrRefusesAndNeverWritesTheFile) {
    const std::string files[] = {projectBytes("«Шкаф» №1, Дуб", "windows-1251"), projectBytes("許功蓋 门 😀", "GB18030"),
                                 projectBytes("許功蓋 門", "Big5"), projectBytes("Шкаф 门 😀", "UTF-8")};
    const char* settings[] = {"",          "windows-1251",   "UTF-8",  "GB18030", "Big5",
                              "Shift_JIS", "x-no-such-page", "UTF-16", "SCSU"};
    for (const char* setting : settings)
        for (std::size_t f = 0; f < std::size(files); ++f) {
            SCOPED_TRACE(std::string(setting) + ", file " + std::to_string(f));
            ProjectWorld pw;
            setCodePage(pw, setting);
            const std::string file = pw.path("p.project");
            const std::string content = EncodeProjectText(files[f], defaultProjectKey()) + "\r\n";
            writeFile(file, content);
            WriteRecorder recorder;
            {
                LayerGuard guard(recorder);
                pw.open(file);
            }
            EXPECT_LE(pw.p.messages.shown.size(), 1u);
            EXPECT_TRUE(pw.usable());
            EXPECT_EQ(readFile(file), content);
            for (const std::string& w : recorder.writes) EXPECT_EQ(w.find(file), std::string::npos) << w;
        }
}

// Texts of many scripts, ASCII controls that some code pages write as other
// bytes, and the signs of the markup.
const std::vector<std::string>& sampleTexts() {
    static const std::vector<std::string> texts = {"Фасад «Дуб» №2",
                                                   "Größe café",
                                                   "门 橡木",
                                                   "許功蓋",
                                                   "ダイン ソ表",
                                                   "Ελλάδα",
                                                   "한국어",
                                                   "€ — …",
                                                   "😀",
                                                   "a\x1A"
                                                   "b\x1C"
                                                   "c\x7F"
                                                   "d",
                                                   "x~\\y [a]=b;c",
                                                   "Ąčę ŁŚŹ",
                                                   "שלום",
                                                   "عربي",
                                                   "ไทย",
                                                   "Tiếng Việt"};
    return texts;
}

// Every name the converter lists is refused, with the file kept, or holds a
// project: saved and opened under it, every sample text it can hold comes
// back. The names of the pages that write NULs or ASCII as other bytes are
// among the refused.
TEST(CodePageSetting, EveryConverterNameIsRefusedOrGivesBackWhatItHolds) {
    std::vector<std::string> names = {"windows-1251", "GB18030", "Big5",  "Shift_JIS",       "KOI8-R",
                                      "Unicode",      "UCS-2",   "UCS-4", "ISO-10646-UCS-2", "UTF16_PlatformEndian",
                                      "ebcdic-cp-us"};
    for (int32_t i = 0; i < ucnv_countAvailable(); ++i) names.push_back(ucnv_getAvailableName(i));
    std::vector<std::string> refused, taken;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ProjectWorld pw;
        setCodePage(pw, name.c_str());
        // The program's own texts in English, which every page taken holds.
        pw.w().Form40->ComboBox(1).setText("English");
        pw.w().Form40->switchToLanguageOfBox();
        const std::string target = pw.path("p.project");
        if (!codePageUsable(name)) {
            refused.push_back(name);
            writeFile(target, "old\r\n");
            pw.m().Edit(80).setText("kept");
            pw.save(target);
            pw.open(target);
            const std::string setting = "Unknown code page \"" + name + "\" in the setting \"CodePage\" of section " +
                                        "\"Project\" of the settings file \"" + settingsPath(pw.p) + "\".";
            EXPECT_EQ(pw.errors(), (std::vector<std::string>{"Cannot create file \"" + target + "\". " + setting,
                                                             "Cannot open file \"" + target + "\". " + setting}));
            EXPECT_EQ(readFile(target), "old\r\n");
            EXPECT_EQ(pw.m().Edit(80).text(), "kept");
            EXPECT_TRUE(pw.usable());
            continue;
        }
        taken.push_back(name);
        std::vector<std::string> held;
        for (const std::string& t : sampleTexts())
            if (codePageHolds(t, name)) held.push_back(t);
        ASSERT_FALSE(held.empty());
        std::string joined;
        for (const std::string& t : held) joined += (joined.empty() ? "" : " ") + t;
        pw.m().nameEdit(1).setText(held.front());
        pw.m().Edit(80).setText(joined);
        pw.w().Form3->valueList(1).Lines.assign(held);
        // The program's own texts that the page lacks are asked about: Yes.
        pw.save(target);
        EXPECT_TRUE(pw.errors().empty()) << pw.p.messages.lastText();

        // Other texts, which the open replaces with the file's.
        pw.m().nameEdit(1).setText("other");
        pw.m().Edit(80).setText("other");
        pw.w().Form3->valueList(1).Lines.assign({"other"});
        pw.p.messages.shown.clear();
        pw.open(target);
        EXPECT_TRUE(pw.p.messages.shown.empty()) << pw.p.messages.lastText();
        EXPECT_EQ(pw.m().nameEdit(1).text(), held.front());
        EXPECT_EQ(pw.m().Edit(80).text(), joined);
        EXPECT_EQ(pw.w().Form3->valueList(1).Lines.items(), held);
    }
    for (const char* page : {"Unicode", "UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32", "UCS-2", "UCS-4", "ISO-10646-UCS-2",
                             "UTF16_PlatformEndian", "SCSU", "BOCU-1", "UTF-7", "ebcdic-cp-us"})
        EXPECT_NE(std::find(refused.begin(), refused.end(), page), refused.end()) << page;
    for (const char* page : {"UTF-8", "GB18030", "Big5", "Shift_JIS", "KOI8-R"})
        EXPECT_NE(std::find(taken.begin(), taken.end(), page), taken.end()) << page;
    std::cout << names.size() << " names: " << taken.size() << " taken, " << refused.size() << " refused\n";
}

}  // namespace
}  // namespace quotaris::testing
