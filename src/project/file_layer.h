// The file operations of saving and opening projects, behind one interface so
// that tests can make any of them fail (a full disk, a refused rename, a
// read-only target) without depending on the rights of the user running them.
#pragma once

#include <cstdint>
#include <string>

namespace quotaris {

class ProjectFileLayer {
public:
    virtual ~ProjectFileLayer() = default;
    // Thin wrappers of the system calls: -1 and errno on failure.
    virtual int open(const std::string& path, int flags, int mode);
    virtual long write(int fd, const char* data, std::size_t size);
    virtual long read(int fd, char* data, std::size_t size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
    // 0 when path does not exist or can be written; -1 and errno otherwise.
    virtual int checkWritable(const std::string& path);
    // Size of a regular file; -1 and errno when it cannot be had (missing, a folder).
    virtual std::int64_t fileSize(const std::string& path);
};

// The layer in use (the real one unless a test installed another).
ProjectFileLayer& projectFileLayer();
// Installs layer (null: the real one again); returns the one it replaces.
ProjectFileLayer* setProjectFileLayer(ProjectFileLayer* layer);

struct FileStatus {
    bool ok = true;
    std::string reason;  // the system's text of the failure
    static FileStatus failed(int error);
};

// The whole file, refused unread when above limit bytes (tooLarge set, size given).
FileStatus readWholeFile(const std::string& path, std::uint64_t limit, std::string& out, bool& tooLarge,
                         std::uint64_t& size);
// Creates path owner-only and exclusively (a stale file is removed first, a
// link is not followed) and writes data in one write; nothing is left on failure.
FileStatus writePrivateFile(const std::string& path, const std::string& data);
// Writes data to a new file beside target, flushes it and renames it over
// target; nothing but target changes, and target only when all went well.
FileStatus replaceFile(const std::string& target, const std::string& data);
// Removes path; a missing file is no failure.
bool removeFile(const std::string& path);

}  // namespace quotaris
