// Helpers for the shell's tests: click recorders, the settings file, the
// current directory.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "project/cipher.h"
#include "shell/paths.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"

namespace quotaris::testing {

// Records the clicks of the named buttons of a window in order; each button
// still runs its own handler, when it has one.
class ClickLog {
public:
    ClickLog(Window& w, std::initializer_list<int> buttons) {
        for (int n : buttons) {
            ui::Button& b = w.Button(n);
            ui::Handler inner = b.OnClick;
            b.OnClick = [this, n, inner] {
                clicks.push_back(n);
                if (inner) inner();
            };
        }
    }
    ClickLog(const ClickLog&) = delete;
    ClickLog& operator=(const ClickLog&) = delete;
    std::vector<int> clicks;
};

// The language switches of the main window: Russian, English, Chinese.
inline ClickLog languageSwitches(Program& p) { return ClickLog(p.main(), {68, 67, 74}); }

inline std::string settingsPath(Program& p) { return settingsFilePath(*p.app); }

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// A small project the open command accepts: plain text, or enciphered with the
// built-in key when the name ends in ".project".
inline void writeSmallProject(const std::string& path) {
    const std::string text = "[F2_Chb]\r\nChb=1\r\n";
    writeFile(path, isProjectFileName(path) ? EncodeProjectText(text, defaultProjectKey()) + "\r\n" : text);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the start-up step (500 ms) and the autorun step (300 ms later).
inline void startUp(Program& p) { p.advance(800); }

// Makes a folder the current directory for the life of the guard.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& dir) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

}  // namespace quotaris::testing
