#include "shell/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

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
    // Without HOME (a service, a cleared environment) the account still has one.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return joinPath(pw->pw_dir, ".config");
#endif
    // Last resort: never the file-system root, and never an error at start.
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec || here.empty() || here == here.root_path()) here = std::filesystem::temp_directory_path(ec);
    return ec ? std::string() : here.string();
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
