// Saving texts that the project code page cannot hold: the stand-in code page
// of a Chinese locale keeps them, and under any other page the save asks first.
#include <algorithm>
#include <set>

#include "locale_environment.h"
#include "project/messages.h"
#include "shell/catalog.h"
#include "project_fixture.h"

namespace quotaris::testing {
namespace {

void switchLanguage(ProjectWorld& pw, const std::string& language) {
    pw.w().Form40->ComboBox(1).setText(language);
    pw.w().Form40->switchToLanguageOfBox();
}

// Slot 1 as a list slot named name with two values and their prices.
void authorListSlot(ProjectWorld& pw, const std::string& name, const std::vector<std::string>& values,
                    const std::vector<std::string>& prices) {
    TForm1& m = pw.m();
    m.nameEdit(1).setText(name);
    m.nameEdit(1).Visible = true;
    m.priceEdit(1).Visible = true;
    m.quantityEdit(1).Visible = true;
    m.valueBox(1).Visible = true;
    pw.w().Form3->valueList(1).Lines.assign(values);
    m.valueBox(1).Items.assign(values);
    ui::StringGrid& g = pw.w().Form2->priceTable();
    g.setRowCount(static_cast<int>(values.size()) + 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setCell(0, r, name);
        g.setCell(1, r, values[i]);
        g.setCell(2, r, "A" + std::to_string(r));
        g.setCell(3, r, prices[i]);
    }
}

void pick(ProjectWorld& pw, int k, const std::string& value) {
    const int i = pw.m().valueBox(k).Items.indexOf(value);
    ASSERT_GE(i, 0) << value;
    pw.m().valueBox(k).userPick(i);
    pw.p.advance(1000);
}

// Under a Chinese locale without a "CodePage" setting the project is written
// in GB18030: the author's names and the program's own Chinese headings come
// back whole, in the Maker and in the Viewer, and the Viewer prices by them.
TEST(CodePageSave, ChineseTextsComeBackWholeUnderAChineseLocale) {
    LocaleEnvironment env("zh_CN.UTF-8");
    ProjectWorld a;
    switchLanguage(a, "中国人");
    authorListSlot(a, "门", {"橡木", "松木"}, {"200", "20"});
    a.m().Edit(80).setText("客户：王先生");
    const std::string heading6 = a.m().Label(6).caption(), heading7 = a.m().Label(7).caption();
    ASSERT_FALSE(codePageHolds(heading6 + heading7, "windows-1251"));
    const std::string file = a.path("zh.project");
    a.save(file);
    EXPECT_TRUE(a.p.messages.shown.empty()) << a.p.messages.lastText();
    const std::string bytes = DecodeProjectText(cipherTextOf(readFile(file)), defaultProjectKey());
    EXPECT_NE(bytes.find(toCodePage("Edit80Txt=客户：王先生\r\n", "GB18030")), std::string::npos);

    for (const Edition& edition : {makerEdition(), viewerEdition()}) {
        SCOPED_TRACE(edition.product == "1" ? "Maker" : "Viewer");
        ProjectWorld b(edition);
        switchLanguage(b, "中国人");
        b.open(file);
        EXPECT_TRUE(b.p.messages.shown.empty()) << b.p.messages.lastText();
        EXPECT_EQ(b.m().nameEdit(1).text(), "门");
        EXPECT_EQ(b.m().Edit(80).text(), "客户：王先生");
        EXPECT_EQ(b.m().Label(6).caption(), heading6);
        EXPECT_EQ(b.m().Label(7).caption(), heading7);
        EXPECT_EQ(b.w().Form3->valueList(1).Lines.items(), (std::vector<std::string>{"橡木", "松木"}));
        pick(b, 1, "橡木");
        EXPECT_EQ(b.m().Label(5).caption(), "200");
        pick(b, 1, "松木");
        EXPECT_EQ(b.m().Label(5).caption(), "20");
    }
}

// Six characters windows-1251 lacks in the author's texts (the value "橡木"
// stands in the value list and in the price table), and the Chinese block
// markers, which the save writes as the English ones and does not count.
void authorSomeChinese(ProjectWorld& pw) {
    authorListSlot(pw, "Фасад", {"橡木", "Дуб"}, {"200", "20"});
    pw.m().Edit(80).setText("Шкаф 开门");
    ui::StringGrid& g = pw.w().Form2->priceTable();
    g.setRowCount(5);
    g.setCell(1, 3, "-开始-");
    g.setCell(1, 4, "-结束-");
}

// Under windows-1251 the save asks first, in the interface language, naming
// the count, the code page and the setting. No, the default answer, writes
// nothing at all and leaves the windows as after a save; Yes saves "?" as
// before. The same in both editions. The question bears the program's name,
// also after a refusal left the application's title as "Error".
TEST(CodePageSave, WhatTheCodePageCannotHoldIsAskedAboutFirst) {
    LocaleEnvironment env("ru_RU.UTF-8");
    struct Case {
        const char* what;
        bool viewer;
        const char* language;
        bool oldFile;
        int answer;
        const char *yes, *no;
        bool refusalBefore;  // the name check refused a name first
    };
    const Case cases[] = {
        {"Maker, Russian, No over an old file", false, "Русский", true, ui::kResultNo, "Да", "Нет", true},
        {"Viewer, English, No to a new file", true, "English", false, ui::kResultNo, "Yes", "No", false},
        {"Maker, English, Yes over an old file", false, "English", true, ui::kResultYes, "Yes", "No", false},
        {"Viewer, Russian, Yes to a new file", true, "Русский", false, ui::kResultYes, "Да", "Нет", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw(c.viewer ? viewerEdition() : makerEdition());
        pw.p.app->Title = kProgramName;  // as the program starts
        switchLanguage(pw, c.language);
        authorSomeChinese(pw);
        if (c.refusalBefore) {
            // A list line equal to its slot's name.
            pw.w().Form3->valueList(1).Lines.assign({"橡木", "Фасад"});
            pw.m().Button69Click();
            ASSERT_FALSE(pw.p.messages.shown.empty());
            ASSERT_EQ(pw.p.app->Title, pw.m().message(TForm1::Message::ErrorTitle).text());
            pw.w().Form3->valueList(1).Lines.assign({"橡木", "Дуб"});
            pw.p.messages.shown.clear();
        }
        const std::string target = pw.path("t.project");
        const std::string old = "old contents\r\n";
        if (c.oldFile) writeFile(target, old);
        const std::vector<std::string> before = pw.filesInDir();
        bool progressShownWhileAsked = false;
        pw.p.messages.whileShown = [&] { progressShownWhileAsked = pw.w().Form27->Visible && !pw.m().Enabled; };
        pw.p.messages.answers.push_back(c.answer);
        WriteRecorder recorder;
        {
            LayerGuard guard(recorder);
            pw.save(target);
        }
        ASSERT_EQ(pw.p.messages.shown.size(), 1u);
        const auto& asked = pw.p.messages.shown[0];
        EXPECT_EQ(asked.kind, ui::MessageKind::Confirm);
        EXPECT_EQ(asked.title, kProgramName);
        EXPECT_EQ(asked.defaultAnswer, ui::DefaultAnswer::No);
        EXPECT_EQ(asked.yes, c.yes);
        EXPECT_EQ(asked.no, c.no);
        for (const std::string& part : {std::string(": 6."), std::string("\"windows-1251\""),
                                        std::string("\"CodePage\""), std::string("\"Project\""),
                                        "\"" + settingsPath(pw.p) + "\"", std::string("UTF-8"), std::string("GB18030")})
            EXPECT_NE(asked.text.find(part), std::string::npos) << part << " in " << asked.text;
        EXPECT_TRUE(progressShownWhileAsked);
        EXPECT_TRUE(pw.usable());
        EXPECT_FALSE(pw.stagingExists());
        EXPECT_EQ(pw.m().Edit(80).text(), "Шкаф 开门");
        if (c.answer == ui::kResultNo) {
            EXPECT_EQ(recorder.writes, std::vector<std::string>{});
            EXPECT_EQ(pw.filesInDir(), before);
            if (c.oldFile) {
                EXPECT_EQ(readFile(target), old);
            }
            continue;
        }
        EXPECT_EQ(pw.filesInDir(), std::vector<std::string>{"t.project"});
        const auto values = parseText(pw.textOf(target)).values;
        EXPECT_EQ(values.at("EditTxt/Edit80Txt"), "Шкаф ??");
        EXPECT_EQ(values.at("T/T1"), "??,Дуб");
        EXPECT_EQ(values.at("StringGrid/1"), ",??,Дуб,-Beginning-,-End-");
    }
}

// Cyrillic texts, with the signs of windows-1251 beyond the letters, ask
// nothing under the Russian and the English interface, in both editions.
TEST(CodePageSave, CyrillicTextsUnderWindows1251AskNothing) {
    LocaleEnvironment env("ru_RU.UTF-8");
    for (const bool viewer : {false, true})
        for (const char* language : {"Русский", "English"}) {
            SCOPED_TRACE(std::string(viewer ? "Viewer, " : "Maker, ") + language);
            ProjectWorld pw(viewer ? viewerEdition() : makerEdition());
            switchLanguage(pw, language);
            authorListSlot(pw, "Фасад", {"Ёлка", "Дуб №2"}, {"200", "20"});
            pw.m().Edit(80).setText("«Шкаф» — 5 €");
            pw.save(pw.path("ru.project"));
            EXPECT_TRUE(pw.p.messages.shown.empty()) << pw.p.messages.lastText();
            EXPECT_TRUE(pw.usable());
            const auto values = parseText(pw.textOf(pw.path("ru.project"))).values;
            EXPECT_EQ(values.at("EditTxt/Edit80Txt"), "«Шкаф» — 5 €");
            EXPECT_EQ(values.at("T/T1"), "Ёлка,Дуб №2");
        }
}

// In the Chinese interface under windows-1251 the count is of the characters
// that the next open would get back as "?": those of the keys the open never
// reads (the interface language's name, the block markers' edits) are not
// counted, nor are the block markers of the price table.
TEST(CodePageSave, TheCountIsOfWhatTheOpenWouldGetBackAsQuestionMarks) {
    LocaleEnvironment env("ru_RU.UTF-8");
    ProjectWorld pw;
    switchLanguage(pw, "中国人");
    authorSomeChinese(pw);
    const std::string target = pw.path("zh.project");
    pw.save(target);
    ASSERT_EQ(pw.p.messages.shown.size(), 1u);
    const auto& asked = pw.p.messages.shown[0];
    EXPECT_EQ(asked.yes, "是");
    EXPECT_EQ(asked.no, "否");

    const ParsedText saved = parseText(pw.textOf(target));
    std::set<std::string> read;
    for (const LayoutKey& k : projectLayout())
        if (k.loadRow) read.insert(k.section + "/" + k.key);
    std::size_t lost = 0;
    for (const auto& [name, value] : saved.keys)
        if (read.count(name)) lost += static_cast<std::size_t>(std::count(value.begin(), value.end(), '?'));
    EXPECT_GT(lost, 6u);  // the author's six and the program's own Chinese texts
    EXPECT_EQ(asked.text, formatMessage(ProjectMessages::unheldCharacters()[Language::Chinese],
                                        {std::to_string(lost), "windows-1251", settingsPath(pw.p)}));
    EXPECT_EQ(saved.values.at("Language/Language"), "???");
    EXPECT_EQ(saved.values.at("form2.edit/form2.edit1"),
              "-?"
              "?-");
    EXPECT_NE(saved.values.at("StringGrid/1").find(",-Beginning-,-End-"), std::string::npos);
}

// A file the program has always written (windows-1251, Cyrillic) opens as it
// always did under every locale but a Chinese one, and under a Chinese one
// with the "CodePage" setting naming windows-1251.
TEST(CodePageSave, AWindows1251FileOpensAsBefore) {
    struct Case {
        const char *lcAll, *lang, *setting;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr},
        {nullptr, "ru_RU.UTF-8", nullptr},
        {"C.UTF-8", "zh_CN.UTF-8", nullptr},
        {"en_US.UTF-8", nullptr, nullptr},
        {"POSIX", nullptr, nullptr},
        {"", "", nullptr},
        {"zh_CN.UTF-8", nullptr, "windows-1251"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "(unset)") + " / " + (c.lang ? c.lang : "(unset)"));
        LocaleEnvironment env(c.lcAll, nullptr, c.lang);
        ProjectWorld pw;
        if (c.setting)
            writeFile(settingsPath(pw.p),
                      readFile(settingsPath(pw.p)) + "\r\n[Project]\r\nCodePage=" + c.setting + "\r\n");
        // As the program always wrote it: the whole text in windows-1251, enciphered.
        {
            ProjectWorld author;
            authorListSlot(author, "Фасад", {"Дуб", "Ясень"}, {"200", "20"});
            author.m().Edit(80).setText("«Шкаф» №1");
            writeProject(pw.path("old.project"), writeProjectText(author.w(), "windows-1251"));
        }
        pw.open(pw.path("old.project"));
        EXPECT_TRUE(pw.p.messages.shown.empty()) << pw.p.messages.lastText();
        EXPECT_EQ(pw.m().nameEdit(1).text(), "Фасад");
        EXPECT_EQ(pw.m().Edit(80).text(), "«Шкаф» №1");
        EXPECT_EQ(pw.w().Form3->valueList(1).Lines.items(), (std::vector<std::string>{"Дуб", "Ясень"}));
    }
}

}  // namespace
}  // namespace quotaris::testing
