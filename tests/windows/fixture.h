// A headless program: the window set over scripted services.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "shell/tform1.h"
#include "shell/windows.h"
#include "ui/doubles.h"

namespace quotaris::testing {

class Program {
public:
    explicit Program(Edition edition = makerEdition(), std::string appData = {});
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
    std::filesystem::path tempRoot_;
};

// A fresh, empty folder under the system's temporary folder.
std::filesystem::path freshTempFolder(const std::string& tag);

}  // namespace quotaris::testing
