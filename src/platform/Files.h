#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace pp {

// The file operations the writers (WriteAtomic, MoveAside, KeepCopy, FolderLock) perform, one call
// each, so that a test can make any one of them fail. The default forwards to POSIX.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Link(const char* from, const char* to);
    virtual int Flock(int fd, int operation);
};

namespace Files {
// The app data folder of the running game.
std::string DataFolder();
std::string Join(const std::string& folder, const std::string& name);
enum class ReadStatus { Ok, Missing, NotAFile, TooLarge, Failed };
struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string text;  // the whole file when Ok
    std::string why;   // when not Ok, to follow the file's name in a log line: "is not a regular file"
    bool Ok() const { return status == ReadStatus::Ok; }
};
// Reads the whole file. Only a regular file is read: a pipe, a device or a folder in its place is
// refused without waiting on it, so a hostile file cannot hang the game.
ReadResult Read(const std::string& path, size_t maxBytes = 64u << 20);
// The whole file, or nothing when it is missing or unreadable (also when larger than maxBytes or
// not a regular file).
std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes = 64u << 20);
// Replaces the file atomically: the text goes to a temporary file beside it (short writes
// continued), which is flushed to disk and renamed over the target; then the folder is flushed.
// On any failure the temporary file is removed, the old file stays as it was and false is returned
// (with the reason in `why`). The temporary file's name is this writer's alone (see TemporaryIn):
// two games writing at once never share one, and nothing else in the folder is touched.
bool WriteAtomic(const std::string& path, std::string_view text, std::string* why = nullptr);
// Writes a new file, never replacing one: `stem + extension` in `folder`, or when that name is
// taken `stem (2)` + extension, `stem (3)` ... The bytes go to a hidden temporary file in the
// folder, which is flushed to disk and only then given the free name, so a name never stands for
// a half-written file and a crash leaves at most the hidden temporary file. Returns the path
// written, or nothing with the reason in `why` (and nothing left behind).
std::optional<std::string> WriteNew(const std::string& folder, const std::string& stem, const std::string& extension,
                                    std::string_view bytes, std::string* why = nullptr);
bool Exists(const std::string& path);
// What changes whenever a file is written, replaced or removed: two stamps of a path that differ
// mean it changed in between (another game may have written it).
struct Stamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedNs = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};
Stamp StampOf(const std::string& path);
// Renames whatever is at `from` (file, pipe, folder) to `to`, replacing an older file there.
// False, with the reason in `why`, when nothing was moved.
bool MoveAside(const std::string& from, const std::string& to, std::string* why = nullptr);
// Leaves a copy of the file's bytes at `to` (replacing an older one there, atomically) and the
// file itself in place. Only a regular file is copied, and a symbolic link is not followed (see
// NotAFile). False, with the reason in `why`, when no copy was made.
bool KeepCopy(const std::string& from, const std::string& to, std::string* why = nullptr);
// What stands at `path` when it is not a regular file, to follow its name in a log line ("is a
// symbolic link", "is not a regular file", "is a folder, not a file"); nothing for a regular
// file or when nothing stands there. A link is not followed.
std::optional<std::string> NotAFile(const std::string& path);
bool Remove(const std::string& path);
// Temporary files of the writers are named ".petalpress-<process id>-<random>.tmp" in the folder of
// the file they become. Removes those in `folder` that no running game is writing: a crash left
// them (their process has ended, or they are older than an hour). Returns how many went.
int RemoveStaleTemporaries(const std::string& folder);
// Whether `name` (a file name, no folder) is one of the writers' temporary files.
bool IsTemporaryName(const std::string& name);
// Route the writers through other file operations (nullptr restores POSIX).
void SetFileOps(FileOps* ops);
FileOps& Ops();
// Told the path of every file that WriteAtomic or WriteNew wrote, Remove removed, MoveAside moved or
// KeepCopy copied, after the change (a backend whose files need copying to lasting storage sets
// it; empty: nobody is told).
void SetChangeObserver(std::function<void(const std::string&)> observer);
}

// The data folder's write lock, held from construction until destruction: one game at a time
// changes the files in it. An exclusive flock on "petalpress.lock" in the folder, waited for while
// another game holds it (for the milliseconds of one change). Where the file system keeps no such
// locks the change goes on unlocked, as a lone game's would.
class FolderLock {
public:
    static constexpr const char* kFileName = "petalpress.lock";
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return held_; }
    // Why it is not held.
    const std::string& Why() const { return why_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string why_;
};

}  // namespace pp
