#include "Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Runtime.h"

namespace pp {

int FileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOps::Unlink(const char* path) { return ::unlink(path); }
int FileOps::Link(const char* from, const char* to) { return ::link(from, to); }
int FileOps::Flock(int fd, int operation) { return ::flock(fd, operation); }

namespace {
FileOps g_posix;
FileOps* g_ops = &g_posix;
std::function<void(const std::string&)> g_changed;

void Changed(const std::string& path) {
    if (g_changed) g_changed(path);
}

std::string Reason(int error) { return std::strerror(error); }

// The folder part of a path: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string(1, '.');
    return path.substr(0, std::max<size_t>(slash, 1));
}

// Makes a rename in the file's folder durable; the rename itself has happened whatever this reports.
void SyncFolderOf(FileOps& ops, const std::string& path) {
    const std::string dir = FolderOf(path);
    int dfd = ops.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd >= 0) {
        ops.Fsync(dfd);
        ops.Close(dfd);
    }
}

constexpr const char kTempPrefix[] = ".petalpress-";
constexpr const char kTempSuffix[] = ".tmp";

// NOTE: not the runtime's generator: that one is seeded for replays, and a temporary name must
// neither repeat across games nor change what the game's own random numbers are.
std::string RandomPart() {
    static std::mt19937_64 rng{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32) ^
                               static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out(8, 'x');
    for (char& c : out) c = kLetters[rng() % (sizeof kLetters - 1)];
    return out;
}

// Makes a new, empty temporary file in `folder` whose name no other writer uses (mkstemp's way:
// a random name, made only where nothing stands). The descriptor, or -1 with the reason in `why`.
int MakeTemporary(FileOps& ops, const std::string& folder, std::string& name, std::string& why) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = Files::Join(folder, kTempPrefix + std::to_string(::getpid()) + "-" + RandomPart() + kTempSuffix);
        errno = 0;
        int fd = ops.Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            why = "cannot write in " + folder + ": " + Reason(errno != 0 ? errno : EIO);
            return -1;
        }
    }
    why = "cannot make a temporary file in " + folder;
    return -1;
}

// Writes all of `bytes` (short writes continued), flushes and closes. False, with the reason in
// `why` and the descriptor closed, when any step fails.
bool WriteWhole(FileOps& ops, int fd, std::string_view bytes, const std::string& folder, std::string& why) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = "cannot write in " + folder + ": " + Reason(n < 0 && errno != 0 ? errno : ENOSPC);
            ops.Close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (ops.Fsync(fd) != 0) {
        why = "cannot write in " + folder + ": " + Reason(errno != 0 ? errno : EIO);
        ops.Close(fd);
        return false;
    }
    if (ops.Close(fd) != 0) {
        why = "cannot write in " + folder + ": " + Reason(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

Files::ReadResult ReadFile(const std::string& path, size_t maxBytes, bool followLinks) {
    using Files::ReadStatus;
    Files::ReadResult r;
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer forever. It does
    // nothing to a regular file, the only kind read past the fstat below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        int e = errno;
        r.status = e == ENOENT || e == ENOTDIR  ? ReadStatus::Missing
                   : e == ELOOP && !followLinks ? ReadStatus::NotAFile
                                                : ReadStatus::Failed;
        r.why = e == ENOENT || e == ENOTDIR  ? "does not exist"
                : e == ELOOP && !followLinks ? "is a symbolic link"
                                             : "cannot be opened: " + Reason(e);
        return r;
    }
    auto done = [&](ReadStatus status, std::string why) -> Files::ReadResult {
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
}  // namespace

namespace Files {

std::string DataFolder() { return Runtime::Current().Platform().DataFolder(); }

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

ReadResult Read(const std::string& path, size_t maxBytes) { return ReadFile(path, maxBytes, true); }

std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes) {
    ReadResult r = Read(path, maxBytes);
    if (!r.Ok()) return std::nullopt;
    return std::move(r.text);
}

bool WriteAtomic(const std::string& path, std::string_view text, std::string* why) {
    FileOps& ops = *g_ops;
    const std::string folder = FolderOf(path);
    std::string tmp, reason;
    auto fail = [&] {
        if (why) *why = reason;
        return false;
    };
    int fd = MakeTemporary(ops, folder, tmp, reason);
    if (fd < 0) return fail();
    if (!WriteWhole(ops, fd, text, folder, reason)) {
        ops.Unlink(tmp.c_str());
        return fail();
    }
    if (ops.Rename(tmp.c_str(), path.c_str()) != 0) {
        reason = "cannot replace " + path + ": " + Reason(errno != 0 ? errno : EIO);
        ops.Unlink(tmp.c_str());
        return fail();
    }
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
    std::string tmp, reason;
    int fd = MakeTemporary(ops, folder, tmp, reason);
    if (fd < 0) return fail(reason);
    auto abandon = [&](const std::string& because) {
        ops.Unlink(tmp.c_str());
        return fail(because);
    };
    if (!WriteWhole(ops, fd, bytes, folder, reason)) return abandon(reason);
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
            return abandon("cannot name the file " + name + ": " + Reason(e));
        // A file system without hard links (a memory card's): a rename to a name seen free.
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0) continue;
        if (ops.Rename(tmp.c_str(), name.c_str()) != 0)
            return abandon("cannot name the file " + name + ": " + Reason(errno));
        SyncFolderOf(ops, name);
        Changed(name);
        return name;
    }
    return abandon("every name for " + stem + extension + " in " + folder + " is taken");
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

Stamp StampOf(const std::string& path) {
    struct stat st {};
    Stamp s;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = static_cast<unsigned long long>(st.st_dev);
    s.inode = static_cast<unsigned long long>(st.st_ino);
    s.size = static_cast<unsigned long long>(st.st_size);
    s.modifiedNs =
        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + static_cast<long long>(st.st_mtim.tv_nsec);
    return s;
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
    // The bytes themselves: a second name for the same file would follow a link, hold a pipe, or
    // change with the file.
    ReadResult r = ReadFile(from, 64u << 20, false);
    if (!r.Ok()) {
        if (why) *why = from + " " + r.why;
        return false;
    }
    std::string reason;
    if (!WriteAtomic(to, r.text, &reason)) {
        if (why) *why = "the copy could not be written: " + reason;
        return false;
    }
    return true;
}

std::optional<std::string> NotAFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    if (S_ISLNK(st.st_mode)) return "is a symbolic link";
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    return "is not a regular file";
}

bool IsTemporaryName(const std::string& name) {
    const size_t prefix = sizeof kTempPrefix - 1, suffix = sizeof kTempSuffix - 1;
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kTempPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
        return false;
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    const size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 >= middle.size()) return false;
    for (size_t i = 0; i < middle.size(); ++i) {
        char c = middle[i];
        bool ok = i < dash ? (c >= '0' && c <= '9') : i == dash || std::isalnum(static_cast<unsigned char>(c));
        if (!ok) return false;
    }
    return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    const auto now = std::chrono::system_clock::now();
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (!IsTemporaryName(name)) continue;
        std::string path = Join(folder, name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const double age =
            std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(st.st_mtime)).count();
        const long pid = std::strtol(name.c_str() + sizeof kTempPrefix - 1, nullptr, 10);
        // A writer holds its temporary file for milliseconds. One whose process is gone, or one
        // older than any write (a process id used again), is what a crash left.
        const bool writerGone =
            pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if ((writerGone && age > 60) || age > 3600) stale.push_back(path);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& path : stale) removed += Remove(path) ? 1 : 0;
    return removed;
}

void SetFileOps(FileOps* ops) { g_ops = ops ? ops : &g_posix; }
FileOps& Ops() { return *g_ops; }

void SetChangeObserver(std::function<void(const std::string&)> observer) { g_changed = std::move(observer); }

}  // namespace Files

FolderLock::FolderLock(const std::string& folder) {
    FileOps& ops = *g_ops;
    const std::string path = Files::Join(folder, kFileName);
    errno = 0;
    fd_ = ops.Open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A folder that cannot be written may still hold the lock file of an earlier game.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS))
        fd_ = ops.Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd_ < 0) {
        why_ = "cannot open the lock file " + path + ": " + Reason(errno != 0 ? errno : EIO);
        return;
    }
    // NOTE: waited for in the kernel, which wakes a waiter as soon as the lock is let go: another
    // game holds it for the milliseconds of one change. (Polling instead could starve a game
    // whose turn always came just after the other took the lock again.)
    for (;;) {
        errno = 0;
        if (ops.Flock(fd_, LOCK_EX) == 0) {
            held_ = true;
            return;
        }
        int e = errno;
        if (e == EINTR) continue;
        if (e == ENOLCK || e == EOPNOTSUPP || e == ENOSYS || e == EINVAL) {
            // No locks on this file system: go on as a lone game would.
            held_ = true;
            return;
        }
        why_ = "cannot lock " + path + ": " + Reason(e != 0 ? e : EIO);
        return;
    }
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    // Closing the descriptor lets go of the lock.
    g_ops->Close(fd_);
}

}  // namespace pp
