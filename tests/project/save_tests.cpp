#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "editmode/password.h"
#include "project/messages.h"
#include "large_project.h"
#include "project_fixture.h"

namespace quotaris::testing {
namespace {

TEST(SaveProject, CancellingWritesNothingAndLeavesTheWindowUsable) {
    ProjectWorld pw;
    pw.m().N1->userClick();  // no answer: the dialog is cancelled
    pw.p.advance(1000);
    EXPECT_TRUE(pw.usable());
    EXPECT_TRUE(pw.filesInDir().empty());
    EXPECT_FALSE(pw.stagingExists());
    EXPECT_TRUE(pw.p.messages.shown.empty());
}

TEST(SaveProject, ASavedProjectEndsUsableWithoutAStagingFile) {
    ProjectWorld pw;
    pw.m().Edit(80).setText("Шкаф");
    pw.save(pw.path("p.project"));
    EXPECT_TRUE(pw.usable());
    EXPECT_FALSE(pw.stagingExists());
    EXPECT_EQ(pw.filesInDir(), std::vector<std::string>{"p.project"});
    const std::string file = readFile(pw.path("p.project"));
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    EXPECT_EQ(file.find_first_not_of("0123456789abcdef"), file.size() - 2);
    EXPECT_EQ(parseText(pw.textOf(pw.path("p.project"))).values.at("EditTxt/Edit80Txt"), "Шкаф");
}

TEST(SaveProject, EveryFailureGivesOneMessageAndLeavesTheOldFile) {
    using Fail = FailingLayer::Fail;
    struct Case {
        const char* what;
        Fail fail;
        bool stagingMessage;  // else the target's
        const char* start;
    };
    const Case cases[] = {
        {"staging file cannot be created", Fail::OpenStaging, true, "Unable to write to "},
        {"disk full while staging", Fail::WriteStagingHalf, true, "Unable to write to "},
        {"staging file cannot be read back", Fail::ReadStaging, true, "Cannot open file \""},
        {"target read-only", Fail::TargetReadOnly, false, "Cannot create file \""},
        {"disk full while writing the target", Fail::WriteTargetHalf, false, "Cannot create file \""},
        {"rename refused", Fail::Rename, false, "Cannot create file \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        const std::string target = pw.path("t.project");
        writeFile(target, "old contents\r\n");
        FailingLayer layer;
        layer.fail = c.fail;
        layer.stagingPath = pw.staging();
        {
            LayerGuard guard(layer);
            pw.save(target);
        }
        ASSERT_EQ(pw.p.messages.shown.size(), 1u);
        const std::string& text = pw.p.messages.shown[0].text;
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_NE(text.find(c.stagingMessage ? pw.staging() : target), std::string::npos) << text;
        EXPECT_EQ(readFile(target), "old contents\r\n");
        EXPECT_EQ(pw.filesInDir(), std::vector<std::string>{"t.project"});
        EXPECT_FALSE(pw.stagingExists());
        EXPECT_TRUE(pw.usable());
        // Nothing repeats, and the next save goes through.
        pw.p.advance(10000);
        EXPECT_EQ(pw.p.messages.shown.size(), 1u);
        pw.save(target);
        EXPECT_EQ(pw.p.messages.shown.size(), 1u);
        EXPECT_NE(readFile(target), "old contents\r\n");
    }
}

// Records the mode of the staging file as the save closes it.
class ModeLayer : public ProjectFileLayer {
public:
    std::string stagingPath;
    int fd = -1;
    unsigned mode = 0;
    int open(const std::string& path, int flags, int m) override {
        int r = ProjectFileLayer::open(path, flags, m);
        if (path == stagingPath) fd = r;
        return r;
    }
    int close(int f) override {
        if (f == fd) {
            struct stat st {};
            if (::fstat(f, &st) == 0) mode = st.st_mode & 0777;
            fd = -1;
        }
        return ProjectFileLayer::close(f);
    }
};

TEST(SaveProject, ARowInRenamingIsSavedAsPresentInBothDesigns) {
    for (int slot : {4, 24}) {
        ProjectWorld pw;
        OptionDialog& d = pw.m().dialogWindow(slot);
        pw.m().chooseButton(slot).Visible = true;
        for (int i = 1; i <= 3; ++i) {
            d.option(i).Visible = true;
            d.option(i).setCaption("o" + std::to_string(i));
        }
        d.renameButton(2).click();  // the box gives way to its rename editor
        ASSERT_FALSE(d.option(2).Visible) << slot;
        pw.save(pw.path("p.project"));
        const auto values = parseText(pw.textOf(pw.path("p.project"))).values;
        const std::string g = "G_" + std::to_string(slot) + "/G";
        EXPECT_EQ(values.at(g + "1"), "1") << slot;
        EXPECT_EQ(values.at(g + "2"), "1") << slot;
        EXPECT_EQ(values.at(g + "3"), "1") << slot;
        EXPECT_EQ(values.at(g + "4"), "0") << slot;
        EXPECT_EQ(values.at("C_" + std::to_string(slot) + "/C2"), "o2") << slot;
    }
}

TEST(StagingFile, IsOwnerOnlyReplacesAStaleOneAndFollowsNoLink) {
    ProjectWorld pw;
    ModeLayer layer;
    layer.stagingPath = pw.staging();
    writeFile(pw.staging(), "stale");
    ::chmod(pw.staging().c_str(), 0644);
    {
        LayerGuard guard(layer);
        pw.save(pw.path("m.project"));
    }
    EXPECT_EQ(layer.mode, 0600u);
    EXPECT_FALSE(pw.stagingExists());

    // A link planted at the staging path: its target is never written.
    const std::string victim = pw.path("victim.txt");
    writeFile(victim, "keep");
    std::filesystem::create_symlink(victim, pw.staging());
    pw.save(pw.path("n.project"));
    EXPECT_EQ(readFile(victim), "keep");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pw.staging())));
    EXPECT_TRUE(pw.errors().empty());
}

TEST(SaveProject, TheStagingFileItselfIsRefusedAsTarget) {
    ProjectWorld pw;
    pw.save(pw.staging());
    ASSERT_EQ(pw.p.messages.shown.size(), 1u);
    EXPECT_NE(pw.p.messages.shown[0].text.find(pw.staging()), std::string::npos);
    EXPECT_FALSE(pw.stagingExists());
    EXPECT_TRUE(pw.usable());
}

TEST(SaveProject, APasswordNeverShowsInClear) {
    if (!isPasswordVerifier(makePasswordVerifier("Geheim-42")))
        GTEST_SKIP() << "the edit password's verifier is not built in this program yet";
    ProjectWorld pw;
    pw.m().editPassword().setText("Geheim-42");
    pw.save(pw.path("pw.project"));
    EXPECT_EQ(pw.textOf(pw.path("pw.project")).find("Geheim-42"), std::string::npos);
}

// A save killed at any moment leaves the target as one whole project, old or new.
TEST(SaveProject, AKilledSaveLeavesTheOldOrTheNewProject) {
    ProjectWorld pw;
    const std::string target = pw.path("k.project");
    auto stateText = [&](const std::string& title) {
        pw.m().Edit(80).setText(title);
        pw.save(target);
        return readFile(target);
    };
    const std::string second = stateText(std::string(20000, 'b'));
    const std::string first = stateText(std::string(20000, 'a'));
    std::mt19937 random(12345);
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                pw.m().Edit(80).setText(std::string(20000, i % 2 ? 'a' : 'b'));
                pw.m().SaveDialog1.fileName = target;
                pw.m().Timer44Timer();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = readFile(target);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
}


// The large project of the benchmarks, with values that need quoting, line
// breaks, block markers and characters a code page lacks, saves the same bytes
// under each code page: the sizes and digests were taken from a build known good.
TEST(SaveProject, TheLargeProjectSavesTheBytesItAlwaysHas) {
    struct Case {
        const char* codePage;
        std::size_t size;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {"windows-1251", 153161, 11587978360412523420ull},
        {"UTF-8", 226479, 5387744716426998409ull},
        {"GB18030", 226473, 11125855151623389697ull},
    };
    auto fnv1a = [](const std::string& s) {
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        bench::LargeProject p;
        startUp(p);
        writeFile(settingsPath(p), readFile(settingsPath(p)) + "\r\n[Project]\r\nCodePage=" + c.codePage + "\r\n");
        WindowSet& w = *p.windows;
        TForm1& m = p.main();
        ui::StringGrid& prices = w.Form2->priceTable();
        prices.setCell(0, 1, "a \"quoted\", item");
        prices.setCell(2, 2, " edge ");
        prices.setCell(3, 3, "");
        prices.setCell(1, 5, "-开始-");
        prices.setCell(1, 6, "-结束-");
        prices.setCell(1, 7, "开 é € 😀");
        prices.setCell(1, 8, "broken \xD0");
        prices.setCell(1, 9, "\xE2\x82");
        w.Form4->ruleTable().setCell(4, 7, "x,\"y\"\r\nz");
        m.Edit(80).setText("line 1\r\nline 2\nline 3\r");
        m.Label(8).setCaption("Заголовок, \"кавычки\"");
        w.Form3->valueList(30).Lines.assign({""});
        w.Form3->valueList(29).Lines.assign({"", " x ", ""});
        w.Form29->Memo(1).Lines.assign({"Текст", "\"", "a,b"});
        const std::string file = (std::filesystem::path(p.system.appData) / "large.project").string();
        p.files.answers.push_back(file);
        m.N1->userClick();
        p.advance(200);
        ASSERT_TRUE(m.Enabled);
        const std::string bytes = DecodeProjectText(cipherTextOf(readFile(file)), defaultProjectKey());
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(fnv1a(bytes), c.digest);
    }
}

}  // namespace
}  // namespace quotaris::testing
