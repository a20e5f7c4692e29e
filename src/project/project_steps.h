// What the open check hands to the load step, and the limits of an opened file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/project_text.h"
#include "shell/catalog.h"

namespace quotaris {

constexpr std::uint64_t kMaxProjectFileBytes = 64ull << 20;

// Removes the staging file when the step that wrote it ends, however it ends
// (also when the program ends while the step waits).
struct StagingFileGuard {
    explicit StagingFileGuard(std::string p) : path(std::move(p)) {}
    ~StagingFileGuard();
    StagingFileGuard(const StagingFileGuard&) = delete;
    StagingFileGuard& operator=(const StagingFileGuard&) = delete;
    std::string path;
};

struct PendingLoad {
    std::string path;
    std::unique_ptr<ProjectReader> reader;
    std::unique_ptr<StagingFileGuard> staging;  // set when the load staged a deciphered file
    std::vector<std::string> damage;            // what a damaged project file lacked
    std::string codePage;                       // the one the file was read in
    std::size_t unreadable = 0;                 // characters of the file it could not read
};

// The check of the open command as a function: the reader of the file, or the
// message of its refusal.
struct OpenCheck {
    std::shared_ptr<PendingLoad> load;
    std::string refusal;
};
OpenCheck checkProjectFile(const std::string& path, const std::string& stagingPath, const std::string& key,
                           const std::string& codePage, Language language);

}  // namespace quotaris
