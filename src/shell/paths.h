// Where the program keeps its per-user files.
#pragma once

#include <string>

#include "ui/application.h"

namespace quotaris {

// The user's application-data folder; the home folder's configuration folder
// when the platform gives none, so that nothing lands on the file-system root.
std::string specialFolderPath(ui::Application& app);
// The program folder under it.
std::string programFolder(ui::Application& app);
std::string settingsFilePath(ui::Application& app);
// Creates the program folder when it is missing; failures are silent.
void ensureProgramFolder(ui::Application& app);

// The full path of a chosen file; the name as given when it cannot be made absolute.
std::string fullPath(const std::string& path);

std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace quotaris
