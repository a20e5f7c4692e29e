// A headless program: the window set over scripted services, for tests and
// benchmarks.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/main_window.h"
#include "shell/windows.h"
#include "ui/doubles.h"

namespace quotaris::testing {

class Program {
public:
    explicit Program(Edition edition = makerEdition(), std::string appData = {});
    // beforeCreate runs on the scripted services before the windows exist
    // (e.g. to set the system language the main window reads at creation).
    Program(Edition edition, std::function<void(Program&)> beforeCreate);
    ~Program();

    ui::ScriptedMessages messages;
    ui::ScriptedFiles files;
    ui::RecordingPreview preview;
    ui::FakeSystem system;
    std::unique_ptr<ui::Application> app;
    std::unique_ptr<WindowSet> windows;

    TForm1& main() const { return *windows->Form1; }
    void advance(std::int64_t ms) { app->advance(ms); }

private:
    void create(Edition edition, std::string appData, const std::function<void(Program&)>& beforeCreate);
    std::filesystem::path tempRoot_;
};

// A fresh, empty folder under the system's temporary folder.
std::filesystem::path freshTempFolder(const std::string& tag);

}  // namespace quotaris::testing
