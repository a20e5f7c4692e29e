// The file operations of saving projects and settings, behind one interface so
// that tests can make any of them fail (a full disk, a refused rename, a
// folder without write access) whatever the rights of the user running them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct FileInfo {
    bool exists = false;
    bool folder = false;
    unsigned mode = 0;  // permission bits
    long long owner = -1, group = -1;
};

class FileLayer {
public:
    virtual ~FileLayer() = default;
    // Thin wrappers of the system calls: -1 and errno on failure.
    virtual int open(const std::string& path, int flags, int mode);
    [[nodiscard]] virtual long write(int fd, const char* data, std::size_t size);
    virtual long read(int fd, char* data, std::size_t size);
    [[nodiscard]] virtual int sync(int fd);
    virtual int close(int fd);
    // Renames over an existing file.
    [[nodiscard]] virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
    // 0 when path does not exist or can be written; -1 and errno otherwise. A
    // file that is read-only for its owner counts as not writable for anyone.
    virtual int checkWritable(const std::string& path);
    // Size of a regular file; -1 and errno when it cannot be had (missing, a folder).
    virtual std::int64_t fileSize(const std::string& path);
    // What path (its links followed) is; a missing file is no failure.
    virtual int info(const std::string& path, FileInfo& out);
    // 0 and the text of the link at path; -1 and EINVAL when path is no link.
    virtual int readLink(const std::string& path, std::string& target);
    // Gives the open file the owner (where allowed) and permission bits of like.
    [[nodiscard]] virtual int copyOwnerAndMode(int fd, const FileInfo& like);
    // A file in folder without a name, given one by linkUnnamed; -1 where the
    // system or the file system has none.
    virtual int openUnnamed(const std::string& folder, int mode);
    [[nodiscard]] virtual int linkUnnamed(int fd, const std::string& path);
    // An exclusive lock on the open file that ends with the process; -1 when
    // another process holds it.
    virtual int lock(int fd);
    [[nodiscard]] virtual int syncFolder(const std::string& folder);
    virtual int listFolder(const std::string& folder, std::vector<std::string>& names);
};

// The layer in use (the real one unless a test installed another).
FileLayer& fileLayer();
// Installs layer (null: the real one again); returns the one it replaces (null for the real one).
FileLayer* setFileLayer(FileLayer* layer);

// The outcome of a read or write; a write's failure is the caller's to report.
struct [[nodiscard]] FileStatus {
    bool ok = true;
    int error = 0;       // the system's number of the failure
    std::string reason;  // and its text
    static FileStatus failed(int error);
};

// The whole file, refused unread when above limit bytes (tooLarge set, size given).
FileStatus readWholeFile(const std::string& path, std::uint64_t limit, std::string& out, bool& tooLarge,
                         std::uint64_t& size);
// Creates path owner-only and exclusively (a stale file is removed first, a
// link is not followed) and writes data in one write; nothing is left on failure.
FileStatus writePrivateFile(const std::string& path, const std::string& data);
// Replaces the file at target (the file a link there points to) by data, with
// the old file's permission bits: written to a temporary file in the same
// folder, flushed, renamed over it and the folder flushed. Nothing but target
// changes, and target only when all went well. A target that is read-only for
// its owner is refused.
FileStatus replaceFile(const std::string& target, const std::string& data);
// Removes path; a missing file is no failure.
bool removeFile(const std::string& path);

// Whether a file name is one of replaceFile's temporary names.
bool isTemporaryName(std::string_view name);
// Removes the temporary files that replacements in folder left when the
// process writing them was killed; the files of a replacement still under
// way are kept.
void removeLeftTemporaries(const std::string& folder);

}  // namespace ui
