#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include "editmode/password.h"
#include "project/messages.h"
#include "folder_state.h"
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
        {"no file can be made in the target's folder", Fail::FolderReadOnly, false, "Cannot create file \""},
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

// The save replaces the file the target names with its permission bits, and
// links stay links to the file that now holds the new project.
TEST(SaveProject, TheReplacementKeepsTheOwnersChoices) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct Case {
        const char* what;
        // Prepares the folder; gives the name to save under and the file that then holds the project.
        std::function<std::pair<std::string, std::string>(const std::filesystem::path&)> prepare;
        unsigned mode;
    };
    auto project = [](const std::filesystem::path& file, unsigned mode) {
        writeFile(file.string(), "old\r\n");
        ::chmod(file.c_str(), mode);
        return file.string();
    };
    auto itself = [](const std::string& file) { return std::pair{file, file}; };
    auto link = [](const std::filesystem::path& at, const std::string& to) {
        std::filesystem::create_symlink(to, at);
        return at.string();
    };
    const Case cases[] = {
        {"a private project", [&](const auto& d) { return itself(project(d / "p.project", 0600)); }, 0600},
        {"a project the group reads", [&](const auto& d) { return itself(project(d / "g.project", 0640)); }, 0640},
        {"a new project", [&](const auto& d) { return itself((d / "n.project").string()); }, 0666 & ~mask},
        {"a link to a project in another folder",
         [&](const auto& d) {
             std::filesystem::create_directory(d / "synced");
             const std::string real = project(d / "synced" / "r.project", 0600);
             return std::pair{link(d / "l.project", real), real};
         },
         0600},
        {"a relative link and a link to it",
         [&](const auto& d) {
             std::filesystem::create_directory(d / "synced");
             const std::string real = project(d / "synced" / "r.project", 0640);
             link(d / "first.project", "synced/r.project");
             return std::pair{link(d / "second.project", "first.project"), real};
         },
         0640},
        {"a link to a project not there yet",
         [&](const auto& d) {
             std::filesystem::create_directory(d / "synced");
             return std::pair{link(d / "l.project", (d / "synced" / "new.project").string()),
                              (d / "synced" / "new.project").string()};
         },
         0666 & ~mask},
        {"a name of 255 characters",
         [&](const auto& d) { return itself(project(d / (std::string(247, 'n') + ".project"), 0644)); }, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        pw.m().Edit(80).setText("Шкаф");
        const auto [name, real] = c.prepare(pw.dir);
        const auto before = std::filesystem::symlink_status(name).type();
        const std::string linkText =
            before == std::filesystem::file_type::symlink ? std::filesystem::read_symlink(name).string() : "";
        const std::vector<std::string> folders = namesIn(pw.dir);
        pw.save(name);
        EXPECT_TRUE(pw.errors().empty()) << pw.errors().front();
        EXPECT_EQ(parseText(pw.textOf(real)).values.at("EditTxt/Edit80Txt"), "Шкаф");
        EXPECT_EQ(modeOf(real), c.mode);
        EXPECT_EQ(std::filesystem::symlink_status(name).type(),
                  before == std::filesystem::file_type::not_found ? std::filesystem::file_type::regular : before);
        if (!linkText.empty()) {
            EXPECT_EQ(std::filesystem::read_symlink(name).string(), linkText);
        }
        // Nothing beside the files that were there, and the new one.
        std::vector<std::string> expected = folders;
        const std::string added = std::filesystem::path(name).filename().string();
        if (std::find(expected.begin(), expected.end(), added) == expected.end()) expected.push_back(added);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(pw.dir), expected);
        if (std::filesystem::exists(pw.dir / "synced")) {
            const std::string realName = std::filesystem::path(real).filename().string();
            EXPECT_EQ(namesIn(pw.dir / "synced"), std::vector<std::string>{realName});
        }
    }
}

// A target its owner made read-only, also behind a link, is kept as it is;
// a loop of links cannot be saved. One message each, nothing left behind.
TEST(SaveProject, ATargetThatCannotBeReplacedIsKept) {
    struct Case {
        const char* what;
        std::function<std::string(const std::filesystem::path&)> prepare;  // the name to save under
        const char* reason;
    };
    const Case cases[] = {
        {"a read-only project",
         [](const auto& d) {
             writeFile((d / "ro.project").string(), "old\r\n");
             ::chmod((d / "ro.project").c_str(), 0444);
             return (d / "ro.project").string();
         },
         "Permission denied"},
        {"a link to a read-only project",
         [](const auto& d) {
             writeFile((d / "ro.project").string(), "old\r\n");
             ::chmod((d / "ro.project").c_str(), 0400);
             std::filesystem::create_symlink(d / "ro.project", d / "l.project");
             return (d / "l.project").string();
         },
         "Permission denied"},
        {"a loop of links",
         [](const auto& d) {
             std::filesystem::create_symlink(d / "b.project", d / "a.project");
             std::filesystem::create_symlink(d / "a.project", d / "b.project");
             return (d / "a.project").string();
         },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectWorld pw;
        const std::string name = c.prepare(pw.dir);
        const std::vector<std::string> before = namesIn(pw.dir);
        pw.save(name);
        ASSERT_EQ(pw.errors().size(), 1u);
        EXPECT_EQ(pw.errors()[0], "Cannot create file \"" + name + "\". " + c.reason);
        EXPECT_EQ(namesIn(pw.dir), before);
        if (std::filesystem::exists(pw.dir / "ro.project")) {
            EXPECT_EQ(readFile(pw.path("ro.project")), "old\r\n");
        }
        EXPECT_FALSE(pw.stagingExists());
        EXPECT_TRUE(pw.usable());
    }
}

// What a killed save left beside its target goes with the next save or open
// in that folder, and so do the copies that killed saves of earlier releases
// left beside a file of that folder; the temporary file of a save still under
// way (locked by its process) and files of other names stay.
TEST(SaveProject, WhatAKilledSaveLeftGoesWithTheNextSaveOrOpenInThatFolder) {
    const std::vector<std::string> others = {
        ".qx0123abcd.tmp.bak", ".qxABCDEF01.tmp",   "x.qx0123abcd.tmp",    ".qx0123abc.tmp",
        "q.project.saving-1",  "p.project.saving-", "p.project.saving-1x", "p.project.saving-1234567890"};
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "open");
        ProjectWorld pw;
        pw.save(pw.path("p.project"));
        writeFile(pw.path(".qx0123abcd.tmp"), std::string(100000, 'x'));  // killed mid-write
        // What killed saves of the earlier releases left beside the project.
        writeFile(pw.path("p.project.saving-3"), std::string(100000, 'x'));
        writeFile(pw.path("p.project.saving-123456789"), "old");
        ASSERT_EQ(::mkfifo(pw.path(".qx11112222.tmp").c_str(), 0600), 0);  // no wait on a pipe of that name
        writeFile(pw.path(".qxfedcba98.tmp"), "busy");
        const int busy = ::open(pw.path(".qxfedcba98.tmp").c_str(), O_RDONLY);
        ASSERT_EQ(::flock(busy, LOCK_EX), 0);  // as the process writing it holds it
        for (const std::string& other : others) writeFile(pw.path(other), "mine");
        if (save) pw.save(pw.path("p.project"));
        else pw.open(pw.path("p.project"));
        ::close(busy);
        EXPECT_TRUE(pw.errors().empty());
        std::vector<std::string> expected = others;
        expected.push_back(".qxfedcba98.tmp");
        expected.push_back("p.project");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pw.filesInDir(), expected);
    }
}

// Records the file operations of a save in order.
class OrderLayer : public ProjectFileLayer {
public:
    bool unnamed = true;
    std::string staging;
    std::vector<std::string> steps;
    int tempFd = -1;
    int open(const std::string& path, int flags, int mode) override {
        const int fd = ProjectFileLayer::open(path, flags, mode);
        if (ui::isTemporaryName(std::filesystem::path(path).filename().string()) && (flags & O_CREAT)) {
            tempFd = fd;
            steps.push_back("create named");
        }
        return fd;
    }
    int openUnnamed(const std::string& folder, int mode) override {
        if (!unnamed) {
            errno = EOPNOTSUPP;
            return -1;
        }
        steps.push_back("create unnamed");
        return tempFd = ProjectFileLayer::openUnnamed(folder, mode);
    }
    long write(int fd, const char* data, std::size_t size) override {
        if (fd == tempFd && (steps.empty() || steps.back() != "write")) steps.push_back("write");
        return ProjectFileLayer::write(fd, data, size);
    }
    int sync(int fd) override {
        if (fd == tempFd) steps.push_back("sync");
        return ProjectFileLayer::sync(fd);
    }
    int linkUnnamed(int fd, const std::string& path) override {
        steps.push_back("name");
        return ProjectFileLayer::linkUnnamed(fd, path);
    }
    int rename(const std::string& from, const std::string& to) override {
        steps.push_back("rename to " + std::filesystem::path(to).filename().string());
        return ProjectFileLayer::rename(from, to);
    }
    int syncFolder(const std::string& folder) override {
        steps.push_back("sync " + std::filesystem::path(folder).filename().string());
        return ProjectFileLayer::syncFolder(folder);
    }
};

// The temporary file is whole and on disk before it takes the target's name,
// and the folder is synced after that, whichever way the file is made.
TEST(SaveProject, TheFolderIsSyncedAfterTheRename) {
    struct Case {
        bool unnamed;
        std::vector<std::string> steps;
    };
    for (const Case& c : {Case{true, {"create unnamed", "write", "sync", "name", "rename to o.project", "sync "}},
                          Case{false, {"create named", "write", "sync", "rename to o.project", "sync "}}}) {
        SCOPED_TRACE(c.unnamed ? "unnamed" : "named");
        ProjectWorld pw;
        writeFile(pw.path("o.project"), "old\r\n");
        OrderLayer layer;
        layer.unnamed = c.unnamed;
        std::vector<std::string> expected = c.steps;
        expected.back() += pw.dir.filename().string();
        {
            LayerGuard guard(layer);
            pw.save(pw.path("o.project"));
        }
        EXPECT_EQ(layer.steps, expected);
        EXPECT_TRUE(pw.errors().empty());
        EXPECT_EQ(pw.filesInDir(), std::vector<std::string>{"o.project"});
    }
}

// A "CodePage" setting that names no code page: the save and the open say
// which settings file holds it, and change nothing.
TEST(ProjectFiles, AnUnknownCodePageNamesTheSettingsFile) {
    ProjectWorld pw;
    writeFile(settingsPath(pw.p), "[Project]\r\nCodePage=x-no-such-page\r\n");
    const std::string target = pw.path("c.project");
    writeFile(target, "old\r\n");
    const std::string settingText =
        "Unknown code page \"x-no-such-page\" in the setting \"CodePage\" of section "
        "\"Project\" of the settings file \"" +
        settingsPath(pw.p) + "\".";
    pw.w().Form40->ComboBox(1).setText("English");
    pw.save(target);
    pw.m().Edit(80).setText("kept");
    pw.open(target);
    EXPECT_EQ(pw.errors(), (std::vector<std::string>{"Cannot create file \"" + target + "\". " + settingText,
                                                     "Cannot open file \"" + target + "\". " + settingText}));
    EXPECT_EQ(readFile(target), "old\r\n");
    EXPECT_EQ(pw.m().Edit(80).text(), "kept");
    EXPECT_EQ(pw.filesInDir(), std::vector<std::string>{"c.project"});
    EXPECT_FALSE(pw.stagingExists());
    EXPECT_TRUE(pw.usable());
}

// Where the saves of a child process stand, shared with the test across the fork.
struct SaveProgress {
    enum Phase : int { Outside, Composing, Writing };  // Writing: from the staging file to the folder's sync
    std::atomic<int> phase{Outside};
    std::atomic<long> saves{0};
};

// Marks the phases of the saves; without unnamed files the named way is taken.
class PhaseLayer : public ProjectFileLayer {
public:
    SaveProgress* progress = nullptr;
    std::string stagingPath, target;
    bool unnamed = true;
    int open(const std::string& path, int flags, int mode) override {
        if (path == stagingPath && (flags & O_CREAT)) progress->phase = SaveProgress::Writing;
        return ProjectFileLayer::open(path, flags, mode);
    }
    int openUnnamed(const std::string& folder, int mode) override {
        if (unnamed) return ProjectFileLayer::openUnnamed(folder, mode);
        errno = EOPNOTSUPP;
        return -1;
    }
    int rename(const std::string& from, const std::string& to) override {
        const int r = ProjectFileLayer::rename(from, to);
        if (to == target) ++progress->saves;
        return r;
    }
    // The last step of a save.
    int syncFolder(const std::string& folder) override {
        const int r = ProjectFileLayer::syncFolder(folder);
        progress->phase = SaveProgress::Outside;
        return r;
    }
};

// A save killed at any moment leaves the target as one whole project, old or
// new, and the next save leaves nothing else in the folder; both ways of
// writing the temporary file (unnamed and named) are killed in turn. The
// kills fall at random moments of a loop of saves, most inside a save.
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
    void* shared = ::mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) SaveProgress;
    std::mt19937 random(12345);
    constexpr int kRounds = 160;
    int inSave = 0, writing = 0, leftUnnamed = 0, leftNamed = 0;
    for (int round = 0; round < kRounds; ++round) {
        progress->phase = SaveProgress::Outside;
        progress->saves = 0;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PhaseLayer layer;
            layer.progress = progress;
            layer.stagingPath = pw.staging();
            layer.target = target;
            layer.unnamed = round % 2 == 0;
            setProjectFileLayer(&layer);
            for (int i = 0;; ++i) {
                pw.m().Edit(80).setText(std::string(20000, i % 2 ? 'a' : 'b'));
                pw.m().SaveDialog1.fileName = target;
                progress->phase = SaveProgress::Composing;
                pw.m().Timer44Timer();
            }
        }
        // The first save done, the kill falls anywhere in the next few.
        int status = 0;
        while (progress->saves < 1) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the saving child ended by itself";
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        const int phase = progress->phase;  // where the child died
        inSave += phase != SaveProgress::Outside;
        writing += phase == SaveProgress::Writing;
        const std::string now = readFile(target);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
        (round % 2 == 0 ? leftUnnamed : leftNamed) += pw.filesInDir().size() > 1;
        pw.save(target);
        EXPECT_EQ(pw.filesInDir(), std::vector<std::string>{"k.project"}) << "round " << round;
        EXPECT_EQ(readFile(target), first);
    }
    ::munmap(shared, sizeof(SaveProgress));
    EXPECT_TRUE(pw.errors().empty());
    // Counts, not times: where the kills fell.
    std::cout << "kills: " << kRounds << ", inside a save " << inSave << ", writing its files " << writing
              << "; a temporary file left by " << leftNamed << " of the named way, " << leftUnnamed
              << " of the unnamed one\n";
    EXPECT_GT(inSave, kRounds * 3 / 4);
    EXPECT_GT(writing, kRounds / 3);
    // An unnamed file has a name only between its link and the rename.
    EXPECT_LT(leftUnnamed, kRounds / 16);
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
