// A started program with a folder for project files, and the person's save and
// open commands with the waits of their steps.
#pragma once

#include <fcntl.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "folder_state.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "print/print_form_window.h"
#include "project/cipher.h"
#include "project/file_layer.h"
#include "project/layout.h"
#include "project/project_text.h"
#include "rules/rules_editor_window.h"
#include "shell/paths.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"
#include "shell_support.h"

namespace quotaris::testing {

class ProjectWorld {
public:
    Program p;
    std::filesystem::path dir = freshTempFolder("projects");

    // The program is already started when the constructor returns; whatever must exist before the
    // start cannot be set up through this class.
    ProjectWorld() { startUp(p); }
    explicit ProjectWorld(Edition e) : p(e) { startUp(p); }
    ~ProjectWorld() {
        // The overload with an error code keeps a failed removal from throwing, which would end
        // the test program when it happens in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    TForm1& m() const { return p.main(); }
    WindowSet& w() const { return *p.windows; }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string staging() const { return m().stagingFilePath(); }
    bool stagingExists() const { return std::filesystem::exists(staging()); }

    // The save command with target chosen, and its 200 ms.
    void save(const std::string& target) {
        // The answer has to be queued before the click, which takes it as the chosen file. The
        // clock is then advanced so that the caller sees the finished save.
        p.files.answers.push_back(target);
        m().N1->userClick();
        p.advance(200);
    }
    // The open command with file chosen, and its 5,000 ms.
    void open(const std::string& file) {
        p.files.answers.push_back(file);
        m().Open->userClick();
        p.advance(5000);
    }
    // The saved file's project text.
    std::string textOf(const std::string& file) const {
        // Undoes writeProject for an enciphered file: cipher text out of the file, deciphering
        // with the default key, then back from the code page. It does not suit plain files or
        // another key.
        return fromCodePage(DecodeProjectText(cipherTextOf(readFile(file)), defaultProjectKey()), "windows-1251");
    }
    // Leaves out messages of other kinds, such as the plain damage warning, so an empty result
    // does not mean that nothing was shown.
    std::vector<std::string> errors() const {
        std::vector<std::string> e;
        for (const auto& s : p.messages.shown)
            if (s.kind == ui::MessageKind::Error) e.push_back(s.text);
        return e;
    }
    // The main window is usable and no progress window is left.
    bool usable() const { return m().Enabled && !w().Form27->Visible; }
    std::vector<std::string> filesInDir() const { return namesIn(dir); }
};

// Writes the project text as a project file (enciphered for ".project" names).
inline void writeProject(const std::string& path, const std::string& text) {
    writeFile(path, isProjectFileName(path)
                        ? EncodeProjectText(toCodePage(text, "windows-1251"), defaultProjectKey()) + "\r\n"
                        : toCodePage(text, "windows-1251"));
}

// Section -> key -> value of a project text, with the order of sections and keys.
struct ParsedText {
    std::vector<std::string> sections;
    // Holds a repeated key once for each time it occurs, whereas values keeps only the last one.
    std::vector<std::pair<std::string, std::string>> keys;  // "section/key", value
    std::map<std::string, std::string> values;
};
inline ParsedText parseText(const std::string& text) {
    ParsedText t;
    std::string section;
    for (const std::string& line : splitProjectLines(text)) {
        if (!line.empty() && line.front() == '[') {
            // Drops the first and last characters, taking the last to be the closing bracket:
            // "[T]" gives "T".
            section = line.substr(1, line.size() - 2);
            t.sections.push_back(section);
        } else {
            // Splits at the first '=' only, so "a=b=c" has the value "b=c". Without a '=' the
            // position is npos and npos + 1 wraps to 0, which makes the whole line both name and
            // value.
            auto eq = line.find('=');
            std::string name = section + "/" + line.substr(0, eq);
            t.keys.emplace_back(name, line.substr(eq + 1));
            t.values[name] = line.substr(eq + 1);
        }
    }
    return t;
}

// A file layer that fails one chosen operation.
class FailingLayer : public ProjectFileLayer {
public:
    enum class Fail {
        None,
        OpenStaging,
        WriteStagingHalf,
        WriteTargetHalf,
        Rename,
        TargetReadOnly,
        ReadStaging,
        FolderReadOnly,  // no file can be made beside the target
    };
    Fail fail = Fail::None;
    // To be set before the command runs; the staging failures find their file by comparing with
    // this path.
    std::string stagingPath;
    int targetFd = -1, stagingFd = -1;
    // Is not reset, so a layer object gives one short write and after that fails each further
    // write to the chosen file.
    bool writtenOnce = false;

    int open(const std::string& path, int flags, int mode) override {
        if (fail == Fail::OpenStaging && path == stagingPath) {
            errno = EACCES;
            return -1;
        }
        const bool temporary = ui::isTemporaryName(std::filesystem::path(path).filename().string());
        if (fail == Fail::FolderReadOnly && temporary && (flags & O_CREAT)) {
            errno = EACCES;
            return -1;
        }
        int fd = ProjectFileLayer::open(path, flags, mode);
        // Each open of the staging path renews the descriptor, so ReadStaging also meets the one
        // opened later for reading.
        if (path == stagingPath) stagingFd = fd;
        else if (temporary) targetFd = fd;
        return fd;
    }
    int openUnnamed(const std::string& folder, int mode) override {
        // A new file can be made under a temporary name or without a name. FolderReadOnly has to
        // fail both, or the save could still get through by the other way.
        if (fail == Fail::FolderReadOnly) {
            errno = EACCES;
            return -1;
        }
        return targetFd = ProjectFileLayer::openUnnamed(folder, mode);
    }
    // The first write to the chosen file takes half, for instance 500 of 1000 bytes, and reports
    // it as a short write. The next one fails as on a full disk, so the failure strikes a file
    // that already holds data.
    long write(int fd, const char* data, std::size_t size) override {
        bool half =
            (fail == Fail::WriteStagingHalf && fd == stagingFd) || (fail == Fail::WriteTargetHalf && fd == targetFd);
        if (half) {
            if (!writtenOnce) {
                writtenOnce = true;
                return ProjectFileLayer::write(fd, data, size / 2);
            }
            errno = ENOSPC;
            return -1;
        }
        return ProjectFileLayer::write(fd, data, size);
    }
    long read(int fd, char* data, std::size_t size) override {
        // Bound to the staging descriptor, so the project file itself can still be read and the
        // failure comes at the later stage.
        if (fail == Fail::ReadStaging && fd == stagingFd) {
            errno = EIO;
            return -1;
        }
        return ProjectFileLayer::read(fd, data, size);
    }
    int rename(const std::string& from, const std::string& to) override {
        if (fail == Fail::Rename) {
            // The error the system gives for a rename across file systems.
            errno = EXDEV;
            return -1;
        }
        return ProjectFileLayer::rename(from, to);
    }
    int checkWritable(const std::string& path) override {
        // A target that does not exist yet passes on to the real check; only overwriting is
        // refused.
        if (fail == Fail::TargetReadOnly && std::filesystem::exists(path)) {
            errno = EACCES;
            return -1;
        }
        return ProjectFileLayer::checkWritable(path);
    }
};

// Records every file operation that creates, writes or removes a file.
class WriteRecorder : public ProjectFileLayer {
public:
    std::vector<std::string> writes;
    int open(const std::string& path, int flags, int mode) override {
        // O_RDONLY has none of these bits, so opens for reading are not recorded. Entries are
        // added before the call and therefore include attempts that fail.
        if (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) writes.push_back("open " + path);
        return ProjectFileLayer::open(path, flags, mode);
    }
    int openUnnamed(const std::string& folder, int mode) override {
        writes.push_back("open unnamed in " + folder);
        return ProjectFileLayer::openUnnamed(folder, mode);
    }
    int rename(const std::string& from, const std::string& to) override {
        writes.push_back("rename " + from + " " + to);
        return ProjectFileLayer::rename(from, to);
    }
    int unlink(const std::string& path) override {
        writes.push_back("unlink " + path);
        return ProjectFileLayer::unlink(path);
    }
};

// Installs a layer for the life of the guard.
class LayerGuard {
public:
    // Passes on the address only, so the layer must outlive the guard. The destructor sets null
    // and not the layer installed before, so guards must not be nested.
    explicit LayerGuard(ProjectFileLayer& l) { setProjectFileLayer(&l); }
    ~LayerGuard() { setProjectFileLayer(nullptr); }
};

}  // namespace quotaris::testing
