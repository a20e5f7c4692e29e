/*
 * Builds a whole program over scripted services and takes it down again, both constructors going
 * through create(). The services are members that the application only points to, so they must
 * outlive it.
 */
#include "headless.h"

#include <atomic>
#include <chrono>

namespace quotaris::testing {

std::filesystem::path freshTempFolder(const std::string& tag) {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    auto p = std::filesystem::temp_directory_path() /
             ("quotaris-" + tag + "-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(p);
    return p;
}

Program::Program(Edition edition, std::string appData) { create(edition, std::move(appData), {}); }

Program::Program(Edition edition, std::function<void(Program&)> beforeCreate) { create(edition, {}, beforeCreate); }

void Program::create(Edition edition, std::string appData, const std::function<void(Program&)>& beforeCreate) {
    // Only a folder made here is remembered in tempRoot_ and deleted at the end; one the caller
    // names is left alone.
    if (appData.empty()) {
        tempRoot_ = freshTempFolder("appdata");
        appData = tempRoot_.string();
    }
    system.appData = appData;
    app = std::make_unique<ui::Application>(ui::Services{&messages, &files, &preview, &system});
    if (beforeCreate) beforeCreate(*this);
    windows = createWindowSet(*app, edition);
    main().showForm();
}

Program::~Program() {
    // Windows go before the application they were created on.
    windows.reset();
    app.reset();
    if (!tempRoot_.empty()) {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempRoot_, ec);
    }
}

}  // namespace quotaris::testing
