#include "project/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <io.h>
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

namespace quotaris {

int ProjectFileLayer::open(const std::string& path, int flags, int mode) {
    return QX_OPEN(path.c_str(), flags | O_BINARY | O_CLOEXEC, mode);
}
long ProjectFileLayer::write(int fd, const char* data, std::size_t size) { return QX_WRITE(fd, data, size); }
long ProjectFileLayer::read(int fd, char* data, std::size_t size) { return QX_READ(fd, data, size); }
int ProjectFileLayer::sync(int fd) { return QX_SYNC(fd); }
int ProjectFileLayer::close(int fd) { return QX_CLOSE(fd); }

int ProjectFileLayer::rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) {
        errno = ec.value();
        return -1;
    }
    return 0;
}

int ProjectFileLayer::unlink(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::remove(path, ec) && ec) {
        errno = ec.value();
        return -1;
    }
    return 0;
}

int ProjectFileLayer::checkWritable(const std::string& path) {
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(st)) return 0;
    if (std::filesystem::is_directory(st)) {
        errno = EISDIR;
        return -1;
    }
#ifndef _WIN32
    if (::access(path.c_str(), W_OK) != 0) return -1;
#else
    if ((st.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        errno = EACCES;
        return -1;
    }
#endif
    return 0;
}

std::int64_t ProjectFileLayer::fileSize(const std::string& path) {
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (ec) {
        errno = ec.value();
        return -1;
    }
    if (!std::filesystem::exists(st)) {
        errno = ENOENT;
        return -1;
    }
    if (std::filesystem::is_directory(st)) {
        errno = EISDIR;
        return -1;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        errno = ec.value();
        return -1;
    }
    return static_cast<std::int64_t>(size);
}

namespace {
ProjectFileLayer realLayer;
std::atomic<ProjectFileLayer*> currentLayer{&realLayer};

FileStatus writeAll(ProjectFileLayer& fs, int fd, const std::string& data) {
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
}  // namespace

ProjectFileLayer& projectFileLayer() { return *currentLayer.load(); }

ProjectFileLayer* setProjectFileLayer(ProjectFileLayer* layer) {
    ProjectFileLayer* old = currentLayer.exchange(layer ? layer : &realLayer);
    return old == &realLayer ? nullptr : old;
}

FileStatus FileStatus::failed(int error) {
    FileStatus s;
    s.ok = false;
    s.reason = std::strerror(error ? error : EIO);
    return s;
}

FileStatus readWholeFile(const std::string& path, std::uint64_t limit, std::string& out, bool& tooLarge,
                         std::uint64_t& size) {
    ProjectFileLayer& fs = projectFileLayer();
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
    ProjectFileLayer& fs = projectFileLayer();
    fs.unlink(path);
    int fd = fs.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_TRUNC, 0600);
    if (fd < 0) return FileStatus::failed(errno);
    FileStatus s = writeAll(fs, fd, data);
    if (fs.close(fd) != 0 && s.ok) s = FileStatus::failed(errno);
    if (!s.ok) fs.unlink(path);
    return s;
}

FileStatus replaceFile(const std::string& target, const std::string& data) {
    ProjectFileLayer& fs = projectFileLayer();
    if (fs.checkWritable(target) != 0) return FileStatus::failed(errno);
    static std::mt19937_64 random{std::random_device{}()};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = target + ".saving-" + std::to_string(random() % 1000000000ULL);
        fd = fs.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return FileStatus::failed(errno);
    FileStatus s = writeAll(fs, fd, data);
    if (s.ok && fs.sync(fd) != 0) s = FileStatus::failed(errno);
    if (fs.close(fd) != 0 && s.ok) s = FileStatus::failed(errno);
    if (s.ok && fs.rename(temp, target) != 0) s = FileStatus::failed(errno);
    if (!s.ok) fs.unlink(temp);
    return s;
}

bool removeFile(const std::string& path) { return projectFileLayer().unlink(path) == 0; }

}  // namespace quotaris
