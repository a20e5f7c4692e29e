#include "shell/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quotaris {

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    char last = folder.back();
    if (last == '/' || last == '\\') return folder + name;
#ifdef _WIN32
    return folder + "\\" + name;
#else
    return folder + "/" + name;
#endif
}

std::string fullPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

std::string specialFolderPath(ui::Application& app) {
    std::string base = app.system().appDataFolder();
    if (!base.empty()) return base;
#ifdef _WIN32
    const char* home = std::getenv("USERPROFILE");
    if (home && *home) return joinPath(joinPath(home, "AppData"), "Roaming");
#else
    const char* home = std::getenv("HOME");
    if (home && *home) return joinPath(home, ".config");
#endif
    return std::filesystem::current_path().string();
}

std::string programFolder(ui::Application& app) { return joinPath(specialFolderPath(app), "Quotaris"); }

std::string settingsFilePath(ui::Application& app) { return joinPath(programFolder(app), "Settings.ini"); }

void ensureProgramFolder(ui::Application& app) {
    std::error_code ec;
    std::string folder = programFolder(app);
    if (std::filesystem::is_directory(folder, ec)) return;
    // The platform's application-data folder always exists; a configuration
    // folder of a fresh account may not, so it is made along.
    std::filesystem::create_directories(folder, ec);
}

}  // namespace quotaris
