#include "Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime.h"

namespace pp {

int FileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOps::Unlink(const char* path) { return ::unlink(path); }
int FileOps::Link(const char* from, const char* to) { return ::link(from, to); }

namespace {
FileOps g_posix;
FileOps* g_ops = &g_posix;
std::function<void(const std::string&)> g_changed;

void Changed(const std::string& path) {
    if (g_changed) g_changed(path);
}

std::string Reason(int error) { return std::strerror(error); }

// Makes a rename in the file's folder durable; the rename itself has happened whatever this reports.
void SyncFolderOf(FileOps& ops, const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    if (dir.empty()) dir = "/";
    int dfd = ops.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd >= 0) {
        ops.Fsync(dfd);
        ops.Close(dfd);
    }
}
}  // namespace

namespace Files {

std::string DataFolder() { return Runtime::Current().Platform().DataFolder(); }

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

ReadResult Read(const std::string& path, size_t maxBytes) {
    ReadResult r;
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer forever. It does
    // nothing to a regular file, the only kind read past the fstat below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        r.status = e == ENOENT || e == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
        r.why = e == ENOENT || e == ENOTDIR ? "does not exist" : "cannot be opened: " + Reason(e);
        return r;
    }
    auto done = [&](ReadStatus status, std::string why) -> ReadResult {
        ::close(fd);
        r.status = status;
        r.why = std::move(why);
        if (status != ReadStatus::Ok) r.text.clear();
        return std::move(r);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return done(ReadStatus::Failed, "cannot be examined: " + Reason(errno));
    if (!S_ISREG(st.st_mode)) return done(ReadStatus::NotAFile, S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return done(ReadStatus::TooLarge, tooLarge);
    r.text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done(ReadStatus::Failed, "cannot be read: " + Reason(errno));
        if (n == 0) break;
        r.text.append(buf, static_cast<size_t>(n));
        // The file may have grown since fstat.
        if (r.text.size() > maxBytes) return done(ReadStatus::TooLarge, tooLarge);
    }
    return done(ReadStatus::Ok, "");
}

std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes) {
    ReadResult r = Read(path, maxBytes);
    if (!r.Ok()) return std::nullopt;
    return std::move(r.text);
}

bool WriteAtomic(const std::string& path, std::string_view text) {
    FileOps& ops = *g_ops;
    std::string tmp = path + ".tmp";
    // A leftover of an interrupted write is removed first and the new one made afresh: whatever
    // stands there (a pipe that would block the open, a link pointing elsewhere) is not written into.
    ops.Unlink(tmp.c_str());
    int fd = ops.Open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
    SyncFolderOf(ops, path);
    Changed(path);
    return true;
}

std::optional<std::string> WriteNew(const std::string& folder, const std::string& stem, const std::string& extension,
                                    std::string_view bytes, std::string* why) {
    FileOps& ops = *g_ops;
    auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The temporary name is ours alone (O_EXCL); one left by a crash is never reused.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = Join(folder, ".petalpress-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp");
        fd = ops.Open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return fail("cannot write in " + folder + ": " + Reason(errno));
    }
    if (fd < 0) return fail("cannot make a temporary file in " + folder);
    auto abandon = [&](const std::string& reason, bool closeFirst) {
        if (closeFirst) ops.Close(fd);
        ops.Unlink(tmp.c_str());
        return fail(reason);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon("cannot write in " + folder + ": " + Reason(n < 0 ? errno : ENOSPC), true);
        done += static_cast<size_t>(n);
    }
    if (ops.Fsync(fd) != 0) return abandon("cannot write in " + folder + ": " + Reason(errno), true);
    if (ops.Close(fd) != 0) return abandon("cannot write in " + folder + ": " + Reason(errno), false);
    for (int n = 1; n <= 10000; ++n) {
        std::string name = Join(folder, n == 1 ? stem + extension : stem + " (" + std::to_string(n) + ")" + extension);
        // A hard link is made only where nothing stands yet: no other writer can slip in between
        // a check and the naming.
        if (ops.Link(tmp.c_str(), name.c_str()) == 0) {
            ops.Unlink(tmp.c_str());
            SyncFolderOf(ops, name);
            Changed(name);
            return name;
        }
        int e = errno;
        if (e == EEXIST) continue;
        if (e != EPERM && e != EOPNOTSUPP && e != ENOSYS && e != EMLINK)
            return abandon("cannot name the file " + name + ": " + Reason(e), false);
        // A file system without hard links (a memory card's): a rename to a name seen free.
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0) continue;
        if (ops.Rename(tmp.c_str(), name.c_str()) != 0) return abandon("cannot name the file " + name + ": " + Reason(errno), false);
        SyncFolderOf(ops, name);
        Changed(name);
        return name;
    }
    return abandon("every name for " + stem + extension + " in " + folder + " is taken", false);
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

bool MoveAside(const std::string& from, const std::string& to, std::string* why) {
    FileOps& ops = *g_ops;
    if (ops.Rename(from.c_str(), to.c_str()) != 0) {
        if (why) *why = Reason(errno);
        return false;
    }
    SyncFolderOf(ops, to);
    Changed(from);
    Changed(to);
    return true;
}

bool KeepCopy(const std::string& from, const std::string& to, std::string* why) {
    FileOps& ops = *g_ops;
    std::string tmp = to + ".tmp";
    ops.Unlink(tmp.c_str());
    if (ops.Link(from.c_str(), tmp.c_str()) == 0) {
        if (ops.Rename(tmp.c_str(), to.c_str()) == 0) {
            SyncFolderOf(ops, to);
            Changed(to);
            return true;
        }
        if (why) *why = Reason(errno);
        ops.Unlink(tmp.c_str());
        return false;
    }
    // No hard links here (or not for this file): copy what can be read.
    ReadResult r = Read(from);
    if (!r.Ok()) {
        if (why) *why = from + " " + r.why;
        return false;
    }
    if (!WriteAtomic(to, r.text)) {
        if (why) *why = "the copy could not be written";
        return false;
    }
    return true;
}

void SetFileOps(FileOps* ops) { g_ops = ops ? ops : &g_posix; }

void SetChangeObserver(std::function<void(const std::string&)> observer) { g_changed = std::move(observer); }

}  // namespace Files
}  // namespace pp
