#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Runtime.h"

namespace pp {

int FileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOps::Unlink(const char* path) { return ::unlink(path); }

namespace {
FileOps g_posix;
FileOps* g_ops = &g_posix;
std::function<void(const std::string&)> g_changed;

void Changed(const std::string& path) {
    if (g_changed) g_changed(path);
}
}  // namespace

namespace Files {

std::string DataFolder() { return Runtime::Current().Platform().DataFolder(); }

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string out;
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        out.append(buf, static_cast<size_t>(in.gcount()));
        if (out.size() > maxBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return out;
}

bool WriteAtomic(const std::string& path, std::string_view text) {
    FileOps& ops = *g_ops;
    std::string tmp = path + ".tmp";
    int fd = ops.Open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    auto abandon = [&](bool closeFirst) {
        if (closeFirst) ops.Close(fd);
        ops.Unlink(tmp.c_str());
        return false;
    };
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ops.Write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(true);
        done += static_cast<size_t>(n);
    }
    if (ops.Fsync(fd) != 0) return abandon(true);
    if (ops.Close(fd) != 0) return abandon(false);
    if (ops.Rename(tmp.c_str(), path.c_str()) != 0) return abandon(false);
    // Make the rename itself durable; the new content is in place whatever this reports.
    std::string dir = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
    int dfd = ops.Open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd >= 0) {
        ops.Fsync(dfd);
        ops.Close(dfd);
    }
    Changed(path);
    return true;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return false;
    Changed(path);
    return true;
}

void SetFileOps(FileOps* ops) { g_ops = ops ? ops : &g_posix; }

void SetChangeObserver(std::function<void(const std::string&)> observer) { g_changed = std::move(observer); }

}  // namespace Files
}  // namespace pp
