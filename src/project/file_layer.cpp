/*
 * Finds the folder a file lies in and has the toolkit clear leftover temporaries there.
 */
#include "project/file_layer.h"

#include <filesystem>

namespace quotaris {

void removeLeftSavesBeside(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, so "." names the current folder.
    ui::removeLeftTemporaries(folder.empty() ? std::string(".") : folder.string());
}

}  // namespace quotaris
