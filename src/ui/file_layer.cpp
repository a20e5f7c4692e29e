#include "ui/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#define QX_OPEN ::_open
#define QX_WRITE(fd, d, n) ::_write(fd, d, static_cast<unsigned>(n))
#define QX_READ(fd, d, n) ::_read(fd, d, static_cast<unsigned>(n))
#define QX_SYNC ::_commit
#define QX_CLOSE ::_close
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#else
#include <sys/file.h>
#include <unistd.h>
#define QX_OPEN ::open
#define QX_WRITE ::write
#define QX_READ ::read
#define QX_SYNC ::fsync
#define QX_CLOSE ::close
#endif

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif

namespace ui {

namespace {

#ifdef _WIN32
// A file another process holds open cannot be removed or renamed over here,
// which is what tells a replacement under way from a left one.
constexpr bool kOpenFilesStay = true;
#else
constexpr bool kOpenFilesStay = false;
#endif

int failWith(int error) {
    errno = error;
    return -1;
}

int errnoOf(const std::error_code& ec) {
    const std::error_condition c = ec.default_error_condition();
    return c.category() == std::generic_category() ? c.value() : EIO;
}

std::string folderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::string inFolder(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

int FileLayer::open(const std::string& path, int flags, int mode) {
    return QX_OPEN(path.c_str(), flags | O_BINARY | O_CLOEXEC, mode);
}
long FileLayer::write(int fd, const char* data, std::size_t size) { return QX_WRITE(fd, data, size); }
long FileLayer::read(int fd, char* data, std::size_t size) { return QX_READ(fd, data, size); }
int FileLayer::sync(int fd) { return QX_SYNC(fd); }
int FileLayer::close(int fd) { return QX_CLOSE(fd); }

int FileLayer::rename(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // Written through, so that the new name is on disk when this returns.
    if (::MoveFileExW(std::filesystem::path(from).c_str(), std::filesystem::path(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return failWith(errnoOf(std::error_code(static_cast<int>(::GetLastError()), std::system_category())));
#else
    return ::rename(from.c_str(), to.c_str());
#endif
}

int FileLayer::unlink(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::remove(path, ec) && ec) return failWith(errnoOf(ec));
    return 0;
}

int FileLayer::checkWritable(const std::string& path) {
    FileInfo i;
    if (info(path, i) != 0) return -1;
    if (!i.exists) return 0;
    if (i.folder) return failWith(EISDIR);
    // Also for a user whom the system lets write anything: the owner's choice holds.
    if (!(i.mode & 0200)) return failWith(EACCES);
#ifndef _WIN32
    if (::access(path.c_str(), W_OK) != 0) return -1;
#endif
    return 0;
}

std::int64_t FileLayer::fileSize(const std::string& path) {
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (ec) return failWith(errnoOf(ec));
    if (!std::filesystem::exists(st)) return failWith(ENOENT);
    if (std::filesystem::is_directory(st)) return failWith(EISDIR);
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return failWith(errnoOf(ec));
    return static_cast<std::int64_t>(size);
}

int FileLayer::info(const std::string& path, FileInfo& out) {
    out = FileInfo{};
#ifdef _WIN32
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found) return 0;
    if (ec) return failWith(errnoOf(ec));
    out.exists = true;
    out.folder = std::filesystem::is_directory(st);
    out.mode = static_cast<unsigned>(st.permissions() & std::filesystem::perms::mask);
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : -1;
    out.exists = true;
    out.folder = S_ISDIR(st.st_mode);
    out.mode = st.st_mode & 07777;
    out.owner = st.st_uid;
    out.group = st.st_gid;
#endif
    return 0;
}

int FileLayer::readLink(const std::string& path, std::string& target) {
    std::error_code ec;
    auto st = std::filesystem::symlink_status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found) return failWith(ENOENT);
    if (ec) return failWith(errnoOf(ec));
    if (!std::filesystem::is_symlink(st)) return failWith(EINVAL);
    target = std::filesystem::read_symlink(path, ec).string();
    return ec ? failWith(errnoOf(ec)) : 0;
}

int FileLayer::copyOwnerAndMode(int fd, const FileInfo& like) {
#ifdef _WIN32
    // Only the read-only attribute maps to the bits, and a read-only file is
    // never replaced.
    (void)fd;
    (void)like;
    return 0;
#else
    struct stat now {};
    if (::fstat(fd, &now) != 0) return -1;
    const auto owner = static_cast<uid_t>(like.owner);
    const auto group = static_cast<gid_t>(like.group);
    // A user who may not give the file away keeps it, with the old group where
    // allowed; the bits are set all the same.
    if (like.owner >= 0 && (now.st_uid != owner || now.st_gid != group) && ::fchown(fd, owner, group) != 0) {
        const int refused = ::fchown(fd, static_cast<uid_t>(-1), group);
        (void)refused;
    }
    return ::fchmod(fd, static_cast<mode_t>(like.mode & 07777));
#endif
}

int FileLayer::openUnnamed(const std::string& folder, int mode) {
#if defined(O_TMPFILE) && !defined(_WIN32)
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
    (void)folder;
    (void)mode;
    return failWith(EOPNOTSUPP);
#endif
}

int FileLayer::linkUnnamed(int fd, const std::string& path) {
#if defined(O_TMPFILE) && !defined(_WIN32)
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return -1;
    // Without /proc, where the process may link any open file.
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
#else
    (void)fd;
    (void)path;
    return failWith(EOPNOTSUPP);
#endif
}

int FileLayer::lock(int fd) {
#ifdef _WIN32
    (void)fd;
    return 0;
#else
    return ::flock(fd, LOCK_EX | LOCK_NB);
#endif
}

int FileLayer::syncFolder(const std::string& folder) {
#ifdef _WIN32
    (void)folder;  // the rename is written through
    return 0;
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int r = ::fsync(fd);
    // File systems that cannot sync a folder write its names at once.
    if (r != 0 && (errno == EINVAL || errno == ENOTSUP || errno == EBADF)) r = 0;
    const int e = errno;
    ::close(fd);
    errno = e;
    return r;
#endif
}

int FileLayer::listFolder(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    for (std::filesystem::directory_iterator i(folder, ec), end; !ec && i != end; i.increment(ec))
        names.push_back(i->path().filename().string());
    return ec ? failWith(errnoOf(ec)) : 0;
}

namespace {

FileLayer realLayer;
std::atomic<FileLayer*> currentLayer{&realLayer};

FileStatus writeAll(FileLayer& fs, int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        long n = fs.write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileStatus::failed(errno);
        }
        if (n == 0) return FileStatus::failed(ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// ".qx" + 8 lowercase hex digits + ".tmp": the same length whatever the
// target's name, so that a name near the system's limit can be saved.
constexpr std::string_view kTempPrefix = ".qx", kTempSuffix = ".tmp";
constexpr std::size_t kTempDigits = 8;

std::string temporaryName() {
    static std::atomic<std::uint64_t> state{
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::uint64_t z = state.fetch_add(0x9e3779b97f4a7c15ull) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    static const char digits[] = "0123456789abcdef";
    std::string name(kTempPrefix);
    for (std::size_t i = 0; i < kTempDigits; ++i) name += digits[(z >> (4 * i)) & 15];
    name += kTempSuffix;
    return name;
}

// The file that path names once its links are followed (a link to a missing
// file gives that missing file's path).
int followLinks(FileLayer& fs, std::string path, std::string& out) {
    for (int depth = 0; depth < 40; ++depth) {
        std::string to;
        if (fs.readLink(path, to) != 0) {
            if (errno != EINVAL && errno != ENOENT) return -1;
            out = path;
            return 0;
        }
        const std::filesystem::path link(to);
        path = link.is_absolute() ? to : (std::filesystem::path(folderOf(path)) / link).string();
    }
    return failWith(ELOOP);
}

struct Temporary {
    int fd = -1;
    std::string path;  // empty while the file has no name
};

enum class Attempt { Done, Failed, NoUnnamed };

// Writes data into a new locked temporary file in folder and gives it its
// name: an unnamed file linked in once it is whole (a process killed while
// writing leaves nothing), or a named one from the start.
Attempt writeTemporary(FileLayer& fs, const std::string& folder, const FileInfo& old, const std::string& data,
                       bool unnamed, Temporary& t, FileStatus& s) {
    const int mode = old.exists ? 0600 : 0666;
    if (unnamed) {
        t.fd = fs.openUnnamed(folder, mode);
        if (t.fd < 0) return Attempt::NoUnnamed;
        if (fs.lock(t.fd) != 0) {
            fs.close(t.fd);
            t.fd = -1;
            return Attempt::NoUnnamed;
        }
    } else {
        for (int attempt = 0; attempt < 16 && t.fd < 0; ++attempt) {
            t.path = inFolder(folder, temporaryName());
            t.fd = fs.open(t.path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
            if (t.fd < 0 && errno != EEXIST) break;
            if (t.fd < 0) continue;
            // Locked at once, and still named once locked: a clean-up that came
            // first removes it, and another name is taken.
            FileInfo named;
            if (fs.lock(t.fd) != 0 || fs.info(t.path, named) != 0 || !named.exists) {
                fs.close(t.fd);
                t.fd = -1;
            }
        }
        if (t.fd < 0) {
            t.path.clear();
            s = FileStatus::failed(errno);
            return Attempt::Failed;
        }
    }
    if (old.exists && fs.copyOwnerAndMode(t.fd, old) != 0) s = FileStatus::failed(errno);
    if (s.ok) s = writeAll(fs, t.fd, data);
    if (s.ok && fs.sync(t.fd) != 0) s = FileStatus::failed(errno);
    if (!s.ok) return Attempt::Failed;
    if (!unnamed) return Attempt::Done;
    for (int attempt = 0; attempt < 16; ++attempt) {
        t.path = inFolder(folder, temporaryName());
        if (fs.linkUnnamed(t.fd, t.path) == 0) return Attempt::Done;
        if (errno != EEXIST) break;
    }
    t.path.clear();
    fs.close(t.fd);
    t.fd = -1;
    return Attempt::NoUnnamed;
}

}  // namespace

FileLayer& fileLayer() { return *currentLayer.load(); }

FileLayer* setFileLayer(FileLayer* layer) {
    FileLayer* old = currentLayer.exchange(layer ? layer : &realLayer);
    return old == &realLayer ? nullptr : old;
}

FileStatus FileStatus::failed(int error) {
    FileStatus s;
    s.ok = false;
    s.error = error ? error : EIO;
    s.reason = std::strerror(s.error);
    return s;
}

FileStatus readWholeFile(const std::string& path, std::uint64_t limit, std::string& out, bool& tooLarge,
                         std::uint64_t& size) {
    FileLayer& fs = fileLayer();
    tooLarge = false;
    out.clear();
    std::int64_t known = fs.fileSize(path);
    if (known < 0) return FileStatus::failed(errno);
    size = static_cast<std::uint64_t>(known);
    if (size > limit) {
        tooLarge = true;
        return {};
    }
    int fd = fs.open(path, O_RDONLY, 0);
    if (fd < 0) return FileStatus::failed(errno);
    // The known size is read straight into the text; what a file grown
    // since then holds beyond it comes through a buffer.
    out.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    char buffer[65536];
    for (;;) {
        const bool beyond = done >= out.size();
        long n = beyond ? fs.read(fd, buffer, sizeof buffer) : fs.read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            fs.close(fd);
            out.clear();
            return FileStatus::failed(e);
        }
        if (n == 0) break;
        if (beyond) out.append(buffer, static_cast<std::size_t>(n));
        done += static_cast<std::size_t>(n);
        // A file that grows while it is read is held to the same limit.
        if (done > limit) {
            fs.close(fd);
            tooLarge = true;
            size = done;
            out.clear();
            return {};
        }
    }
    fs.close(fd);
    out.resize(done);  // a file that shrank while it was read
    size = out.size();
    return {};
}

FileStatus writePrivateFile(const std::string& path, const std::string& data) {
    FileLayer& fs = fileLayer();
    fs.unlink(path);
    int fd = fs.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_TRUNC, 0600);
    if (fd < 0) return FileStatus::failed(errno);
    FileStatus s = writeAll(fs, fd, data);
    if (fs.close(fd) != 0 && s.ok) s = FileStatus::failed(errno);
    if (!s.ok) fs.unlink(path);
    return s;
}

FileStatus replaceFile(const std::string& target, const std::string& data) {
    FileLayer& fs = fileLayer();
    std::string real;
    FileInfo old;
    if (followLinks(fs, target, real) != 0 || fs.checkWritable(real) != 0 || fs.info(real, old) != 0)
        return FileStatus::failed(errno);
    const std::string folder = folderOf(real);
    removeLeftTemporaries(folder);
    FileStatus s;
    Temporary t;
    Attempt a = writeTemporary(fs, folder, old, data, true, t, s);
    if (a == Attempt::NoUnnamed) a = writeTemporary(fs, folder, old, data, false, t, s);
    if (a == Attempt::Done && kOpenFilesStay) {
        const int fd = t.fd;
        t.fd = -1;
        if (fs.close(fd) != 0) s = FileStatus::failed(errno);
    }
    // Held open (and locked) until it has its final name.
    if (s.ok && fs.rename(t.path, real) != 0) s = FileStatus::failed(errno);
    if (t.fd >= 0) fs.close(t.fd);
    if (!s.ok) {
        if (!t.path.empty()) fs.unlink(t.path);
        return s;
    }
    // Once the save is reported, a power cut cannot bring the old file back.
    if (fs.syncFolder(folder) != 0) return FileStatus::failed(errno);
    return s;
}

bool removeFile(const std::string& path) { return fileLayer().unlink(path) == 0; }

bool isTemporaryName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size()) return false;
    if (name.substr(0, kTempPrefix.size()) != kTempPrefix) return false;
    if (name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) return false;
    for (char c : name.substr(kTempPrefix.size(), kTempDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// "<name>.saving-<digits>" beside the file <name>: what a killed save of the
// earlier releases left, a full copy that nothing else removes.
static bool isEarlierSavingCopy(std::string_view name, const std::vector<std::string>& names) {
    constexpr std::string_view kMark = ".saving-";
    const std::size_t at = name.rfind(kMark);
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view digits = name.substr(at + kMark.size());
    if (digits.empty() || digits.size() > 9) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return std::find(names.begin(), names.end(), name.substr(0, at)) != names.end();
}

void removeLeftTemporaries(const std::string& folder) {
    FileLayer& fs = fileLayer();
    std::vector<std::string> names;
    if (fs.listFolder(folder, names) != 0) return;
    for (const std::string& name : names) {
        if (!isTemporaryName(name) && !isEarlierSavingCopy(name, names)) continue;
        const std::string path = inFolder(folder, name);
        // Not waiting on a pipe that merely bears such a name.
        int fd = fs.open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0);
        if (fd < 0) continue;
        // A lock still held is a replacement under way in another process.
        if (fs.lock(fd) == 0) {
            if (kOpenFilesStay) {
                fs.close(fd);
                fd = -1;
            }
            fs.unlink(path);
        }
        if (fd >= 0) fs.close(fd);
    }
}

}  // namespace ui
