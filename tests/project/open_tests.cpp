/*
 * Drives the open command of a started program with sound, odd and broken project files and checks
 * the messages, the resulting fields and the state left behind. The table rows go through runCase,
 * which gives each row a new ProjectWorld, writes the file, opens it and then checks either the
 * refusal or the result. Where a plain file cannot produce the situation, a ProjectFileLayer
 * subclass is installed through LayerGuard before the open. The Autorun tests write the settings
 * file first and only then start the program, as the project to open is named there.
 */
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "editmode/password.h"
#include "project_fixture.h"

namespace quotaris::testing {
namespace {

const std::string kOtherKey = "Zz9-Zz9+Zz9-Zz9+Zz9-Z";

// Converts to the code page before enciphering, because the cipher works on the bytes the file
// would hold. No line end is added, so that a case can append "\r\n", "\n", a stray digit or
// nothing.
std::string cipherOf(const std::string& text, const std::string& key = defaultProjectKey()) {
    return EncodeProjectText(toCodePage(text, "windows-1251"), key);
}

// Everything the project holds, as a save would write it.
std::string snapshot(const ProjectWorld& pw) { return writeProjectText(pw.w(), "windows-1251"); }

// The defaults describe a file that is written, opens and shows no message. With refused set,
// exactly one error is expected and the project must stay as it was; check is then not run.
struct OpenCase {
    const char* what;
    std::string name;     // file name in the folder; empty: the folder itself
    std::string content;  // written as is
    bool write = true;
    bool refused = false;
    // For an accepted file this is compared as the whole message, not searched for, and empty
    // means that nothing may be shown.
    std::string message;  // a text the one message holds (besides the path)
    std::function<void(ProjectWorld&)> check = nullptr;
    // Expects one plain message that names the file; the message field is not looked at then.
    bool damageWarning = false;
};

// Content for names that isProjectFileName accepts is written byte for byte, since it is already
// cipher text or deliberate rubbish and a conversion would change it. The usability, staging and
// untouched-file checks come before the branch, so they hold for refused and accepted files alike.
void runCase(const OpenCase& c) {
    SCOPED_TRACE(c.what);
    ProjectWorld pw;
    // Gives the title a known value before the snapshot, so that a refused open that changed it
    // would be noticed. The "wrapped hex" row also expects to find this text still there.
    pw.m().Edit(80).setText("previous");
    pw.w().Form40->ComboBox(1).setText("English");
    const std::string file = c.name.empty() ? pw.dir.string() : pw.path(c.name);
    // Plain texts are written in the project code page.
    const std::string content = isProjectFileName(c.name) ? c.content : toCodePage(c.content, "windows-1251");
    if (c.write && !c.name.empty()) writeFile(file, content);
    const std::string before = snapshot(pw);
    pw.open(file);
    EXPECT_TRUE(pw.usable());
    EXPECT_FALSE(pw.stagingExists());
    if (c.write && !c.name.empty()) {
        EXPECT_EQ(readFile(file), content);  // the file is never touched
    }
    if (c.refused) {
        // A failed ASSERT returns from runCase only, so shown[0] is not read when no message came,
        // and the table loop still goes on to the next row.
        ASSERT_EQ(pw.p.messages.shown.size(), 1u);
        EXPECT_EQ(pw.p.messages.shown[0].kind, ui::MessageKind::Error);
        const std::string& text = pw.p.messages.shown[0].text;
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_EQ(snapshot(pw), before);
        EXPECT_FALSE(pw.m().step(TForm1::Step::Load).enabled());
        return;
    }
    std::vector<std::string> shown;
    for (const auto& s : pw.p.messages.shown) shown.push_back(s.text);
    if (c.damageWarning) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(file), std::string::npos) << shown[0];
        EXPECT_EQ(pw.p.messages.shown[0].kind, ui::MessageKind::Plain);
    } else if (c.message.empty()) {
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty vector.
        EXPECT_TRUE(shown.empty()) << shown.front();
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.message);
    }
    // Rows without a check hold an empty std::function, and calling that would throw.
    if (c.check) c.check(pw);
}

TEST(OpenProject, BadInputTable) {
    const std::string project = "[EditTxt]\r\nEdit80Txt=Шкаф\r\n";
    auto titled = [](const char* title) {
        return [title](ProjectWorld& pw) { EXPECT_EQ(pw.m().Edit(80).text(), title); };
    };
    std::string random;
    // The fixed seed gives the same 5000 bytes in every run, so a failure of this row can be
    // repeated.
    std::mt19937 gen(7);
    for (int i = 0; i < 5000; ++i) random += static_cast<char>(gen() % 256);
    // Row counts show the number rules: 0x10 gives 16, -4 is raised to 1, and "abc" leaves the
    // count of 1 alone. The wrapped row breaks the cipher text after 40 characters; it opens with
    // the damage warning, yet the title stays "previous".
    const std::vector<OpenCase> cases = {
        {"missing .project", "none.project", "", false, true, "Cannot open file \""},
        {"missing .ini", "none.ini", "", false, true, "Cannot open file \""},
        {"a folder", "", "", false, true, "Cannot open file \""},
        {"empty .ini", "e.ini", "", true, true, "is not a project file"},
        {"only line breaks", "e.project", "\r\n\r\n", true, true, "not a project file"},
        {"another key", "k.project", cipherOf(project, kOtherKey) + "\r\n", true, true, "another key"},
        {"random bytes", "r.project", random, true, true, "not a project file"},
        {"NULs", "z.project", std::string(300, '\0'), true, true, "not a project file"},
        {"a settings file", "Settings.ini",
         "[Language]\r\nLanguage=English\r\n[Autorun]\r\nAutorun=\r\n"
         "[Project]\r\nKey=\r\n",
         true, true, "not a project file"},
        {"never-read sections alone", "n.ini", "[N]\r\nN17=5\r\n[form2.edit]\r\nform2.edit1=x\r\n", true, true,
         "not a project file"},
        {"row count too large", "big.ini", "[StringGrid]\r\nRowCount=1000000000\r\n", true, true, "1000000000"},
        {"capital extension, enciphered", "x.PROJECT", cipherOf(project) + "\r\n", true, false, "", titled("Шкаф"),
         true},
        {"no line end", "n.project", cipherOf(project), true, false, "", titled("Шкаф"), true},
        {"LF line end", "lf.project", cipherOf(project) + "\n", true, false, "", titled("Шкаф"), true},
        {"odd length", "o.project", cipherOf(project) + "7\r\n", true, false, "", titled("Шкаф"), true},
        {"wrapped hex", "w.project", cipherOf(project).substr(0, 40) + "\r\n" + cipherOf(project).substr(40) + "\r\n",
         true, false, "", titled("previous"), true},
        {"plain .ini lacking keys", "p.ini", "[EditTxt]\r\nEdit80Txt=Стол\r\n", true, false, "", titled("Стол")},
        {"other case and blanks", "c.ini", "[ edittxt ]\r\n EDIT80TXT = Стул \r\n", true, false, "", titled("Стул")},
        {"named twice: the first wins", "t.ini",
         "[EditTxt]\r\nEdit80Txt=first\r\nEdit80Txt=second\r\n[EditTxt]\r\nEdit80Txt=third\r\n", true, false, "",
         titled("first")},
        {"row counts: hexadecimal", "rc.ini", "[StringGrid2]\r\nRowCount=0x10\r\n", true, false, "",
         [](ProjectWorld& pw) { EXPECT_EQ(pw.w().Form4->ruleTable().rowCount(), 16); }},
        {"row counts: negative", "rn.ini", "[StringGrid2]\r\nRowCount=-4\r\n", true, false, "",
         [](ProjectWorld& pw) { EXPECT_EQ(pw.w().Form4->ruleTable().rowCount(), 1); }},
        {"row counts: not a number keeps the count", "ra.ini", "[StringGrid2]\r\nRowCount=abc\r\n[P]\r\nV=x\r\n", true,
         false, "", [](ProjectWorld& pw) { EXPECT_EQ(pw.w().Form4->ruleTable().rowCount(), 1); }},
        {"flags", "f.ini", "[F1]\r\nEF1_1=0x0\r\n[S]\r\nS21=yes\r\n[B]\r\nB21=2\r\nB22=\r\n", true, false, "",
         [](ProjectWorld& pw) {
             // Flag values are read as numbers: 0x0, the word "yes" and an empty value all hide
             // their control, while 2 shows it just as 1 would.
             EXPECT_FALSE(pw.m().articleCode().Visible);
             EXPECT_FALSE(pw.m().chooseButton(21).Visible);
             EXPECT_TRUE(pw.m().ComboBox(21).Visible);
             EXPECT_FALSE(pw.m().ComboBox(22).Visible);
         }},
        {"quantities that are not whole numbers", "q.ini",
         "[integer_n]\r\nn2=4\r\nn3=\r\nn4=abc\r\nn5=99999999999\r\nngl=x\r\n", true, false,
         "'' is not a valid integer value.\n'abc' is not a valid integer value.\n"
         "'99999999999' is not a valid integer value.\n'x' is not a valid integer value.",
         [](ProjectWorld& pw) {
             // The whole number is taken over, and each of the four bad values leaves "1" in its
             // field. They are reported together as four lines of one message, not as four
             // messages.
             EXPECT_EQ(pw.m().Edit(119).text(), "4");
             for (int n : {120, 121, 122, 138}) EXPECT_EQ(pw.m().Edit(n).text(), "1") << n;
         }},
        {"unclosed quote", "u.ini", "[T]\r\nT21=a,\"b,c\r\n", true, false, "",
         [](ProjectWorld& pw) {
             // The comma after the open quote belongs to the item, and the missing closing quote
             // loses no text: a,"b,c becomes the two items a and b,c.
             EXPECT_EQ(pw.w().Form3->Memo(21).Lines.items(), (std::vector<std::string>{"a", "b,c"}));
         }},
        {"a password in clear", "pw.ini", "[Edit_p]\r\nEdit_p1=open sesame\r\n", true, false, "",
         [](ProjectWorld& pw) { EXPECT_TRUE(passwordMatches(pw.m().editPassword().text(), "open sesame")); }},
        {"a tick of a nameless slot", "yn.ini", "[Chb_1]\r\nb1=1\r\n[Chb_2]\r\nb1=1\r\n", true, false,
         "Строка не может быть пустой", [](ProjectWorld& pw) { EXPECT_FALSE(pw.m().CheckBox(1).checked()); }},
    };
    for (const OpenCase& c : cases) runCase(c);
}

// A file replaced between the look at its size and the read: the read takes
// what the file holds then, whatever size was seen.
class StaleSizeLayer : public ProjectFileLayer {
public:
    std::int64_t shift = 0;
    // A negative result is passed on unshifted. Other sizes are held at 0 or above, so a large
    // negative shift looks like an empty file and not like a negative result.
    std::int64_t fileSize(const std::string& path) override {
        const std::int64_t size = ProjectFileLayer::fileSize(path);
        return size < 0 ? size : std::max<std::int64_t>(0, size + shift);
    }
};

TEST(OpenProject, AFileWhoseSizeChangedSinceItWasSeenIsReadWhole) {
    // The title key comes last, so a read cut at the size seen would lose it.
    const std::string text = "[T]\r\nT21=" + std::string(70000, 'a') + "\r\n[EditTxt]\r\nEdit80Txt=Последний\r\n";
    struct Case {
        const char* what;
        std::int64_t shift;
    };
    // The .ini file is 70043 bytes long. A shift of -40 shows 70003, which ends inside the run of
    // 'a', before the title; -100000 and -1000000 both show 0.
    const Case cases[] = {{"seen shorter", -40},
                          {"seen as empty", -1000000},
                          {"seen longer", 4096},
                          {"seen shorter by more than a buffer", -100000}};
    for (const char* name : {"stale.ini", "stale.project"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.what);
            ProjectWorld pw;
            writeProject(pw.path(name), text);
            StaleSizeLayer layer;
            layer.shift = c.shift;
            // Declared after the layer, so it is destroyed first and the program no longer points
            // to the layer when that goes.
            LayerGuard guard(layer);
            pw.open(pw.path(name));
            EXPECT_TRUE(pw.errors().empty()) << pw.errors().front();
            EXPECT_EQ(pw.m().Edit(80).text(), "Последний");
            EXPECT_EQ(pw.w().Form3->Memo(21).Lines.items(), std::vector<std::string>{std::string(70000, 'a')});
            EXPECT_TRUE(pw.usable());
            EXPECT_FALSE(pw.stagingExists());
        }
}

// Keeps what is written to the staging file.
class StagingRecorder : public ProjectFileLayer {
public:
    std::string stagingPath, staged;
    int stagingFd = -1;
    int open(const std::string& path, int flags, int mode) override {
        const int fd = ProjectFileLayer::open(path, flags, mode);
        // Only an open for writing starts a new record. A later open of the same path for reading
        // must not clear what was kept, as the test compares it after the whole command.
        if (path == stagingPath && (flags & O_WRONLY)) {
            stagingFd = fd;
            staged.clear();
        }
        return fd;
    }
    long write(int fd, const char* data, std::size_t size) override {
        const long n = ProjectFileLayer::write(fd, data, size);
        // Keeps only the bytes the system took: after a short write the rest comes again in
        // another call and would otherwise be recorded twice.
        if (fd == stagingFd && n > 0) staged.append(data, static_cast<std::size_t>(n));
        return n;
    }
};

TEST(OpenProject, TheStagingFileHoldsTheDecipheredLinesEachEndedByCrLf) {
    struct Case {
        const char* what;
        std::string text, staged;
    };
    const std::string title = "[EditTxt]\r\nEdit80Txt=Шкаф\r\n";
    // A line feed followed by a carriage return counts as two line ends, hence the empty line in
    // that row. The NUL is appended as a one-character string because a literal would be cut at
    // it.
    const Case cases[] = {
        {"as the save writes it", title, title},
        {"line feeds alone", "[EditTxt]\nEdit80Txt=Шкаф\n", title},
        {"carriage returns alone", "[EditTxt]\rEdit80Txt=Шкаф\r", title},
        {"no end to the last line", "[EditTxt]\r\nEdit80Txt=Шкаф", title},
        {"a line feed before its return", "[EditTxt]\n\rEdit80Txt=Шкаф\r\n", "[EditTxt]\r\n\r\nEdit80Txt=Шкаф\r\n"},
        {"an empty line kept", "[EditTxt]\r\n\r\nEdit80Txt=Шкаф\r\n", "[EditTxt]\r\n\r\nEdit80Txt=Шкаф\r\n"},
        {"a NUL ends the text", title + std::string(1, '\0') + "[L]\r\n", title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        writeFile(pw.path("s.project"), cipherOf(c.text) + "\r\n");
        StagingRecorder layer;
        layer.stagingPath = pw.staging();
        LayerGuard guard(layer);
        pw.open(pw.path("s.project"));
        // The staging file is gone once the open has finished, so its content can be compared only
        // through the recorder.
        EXPECT_EQ(layer.staged, toCodePage(c.staged, "windows-1251"));
        EXPECT_EQ(pw.m().Edit(80).text(), "Шкаф");
        EXPECT_FALSE(pw.stagingExists());
    }
}

TEST(OpenProject, AFileAboveTheLimitIsRefusedUnread) {
    ProjectWorld pw;
    const std::string file = pw.path("huge.ini");
    writeFile(file, "");
    // Grows the empty file to 67108865 bytes, one above 64 MiB, without writing any data. The
    // message has to name this size.
    ASSERT_EQ(::truncate(file.c_str(), (64 << 20) + 1), 0);
    pw.open(file);
    ASSERT_EQ(pw.errors().size(), 1u);
    EXPECT_NE(pw.errors()[0].find(std::to_string((64 << 20) + 1)), std::string::npos) << pw.errors()[0];
    EXPECT_TRUE(pw.usable());
}

TEST(OpenProject, ARefusalLeavesTheViewersStartPanel) {
    ProjectWorld pw(viewerEdition());
    ASSERT_TRUE(pw.m().Panel(4).Visible);
    // The answer is queued before the click that asks for it. No time is advanced afterwards, so
    // the refusal must have come by the end of the click.
    pw.p.files.answers.push_back(pw.path("none.project"));
    pw.m().SpeedButton(292).userClick();
    EXPECT_EQ(pw.errors().size(), 1u);
    EXPECT_TRUE(pw.m().Panel(4).Visible);
    EXPECT_FALSE(pw.m().ScrollBox(2).Visible);
    EXPECT_TRUE(pw.usable());
}

TEST(Autorun, AMissingProjectIsReportedOnceAndTheProgramStaysUsable) {
    // A bare Program is used because ProjectWorld starts up in its constructor, which would leave
    // no moment to write the settings file first.
    Program p(viewerEdition());
    const std::string missing = (std::filesystem::path(p.system.appData) / "gone.project").string();
    writeFile(settingsPath(p), "[Autorun]\r\nAutorun=" + missing + "\r\n");
    startUp(p);
    // Twice the 5,000 ms that an open takes, so that a second attempt or a repeated message would
    // show up in the count.
    p.advance(10000);
    ASSERT_EQ(p.messages.shown.size(), 1u);
    EXPECT_NE(p.messages.shown[0].text.find(missing), std::string::npos);
    EXPECT_TRUE(p.main().Enabled);
    EXPECT_FALSE(p.windows->Form27->Visible);
    EXPECT_TRUE(p.main().Panel(4).Visible);
}

TEST(Autorun, APlainProjectOpensAndTheSettingsFileStays) {
    Program p;
    const std::string project = (std::filesystem::path(p.system.appData) / "auto.ini").string();
    writeFile(project, toCodePage("[EditTxt]\r\nEdit80Txt=Авто\r\n", "windows-1251"));
    const std::string settings = "[Autorun]\r\nAutorun=" + project + "\r\n";
    writeFile(settingsPath(p), settings);
    startUp(p);
    p.advance(5000);
    EXPECT_EQ(p.main().Edit(80).text(), "Авто");
    EXPECT_EQ(p.main().Label(8).caption(), "Авто");
    EXPECT_TRUE(p.main().Enabled);
    EXPECT_FALSE(p.windows->Form27->Visible);
    // Both files are compared byte for byte: opening through autorun may rewrite neither the
    // settings nor the project.
    EXPECT_EQ(readFile(settingsPath(p)), settings);
    EXPECT_EQ(readFile(project), toCodePage("[EditTxt]\r\nEdit80Txt=Авто\r\n", "windows-1251"));
}

}  // namespace
}  // namespace quotaris::testing
