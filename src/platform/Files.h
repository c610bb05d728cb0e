#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace pp {

// The file operations the atomic writer performs, one call each, so that a test can make any one
// of them fail. The default forwards to POSIX.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

namespace Files {
// The app data folder of the running game.
std::string DataFolder();
std::string Join(const std::string& folder, const std::string& name);
// The whole file, or nothing when it is missing or unreadable (also when larger than maxBytes).
std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes = 64u << 20);
// Replaces the file atomically: the text goes to a temporary file beside it (short writes
// continued), which is flushed to disk and renamed over the target; then the folder is flushed.
// On any failure the temporary file is removed, the old file stays as it was and false is returned.
bool WriteAtomic(const std::string& path, std::string_view text);
bool Exists(const std::string& path);
bool Remove(const std::string& path);
// Route the atomic writer through other file operations (nullptr restores POSIX).
void SetFileOps(FileOps* ops);
// Told the path of every file that WriteAtomic replaced or Remove removed, after the change (a
// backend whose files need copying to lasting storage sets it; empty: nobody is told).
void SetChangeObserver(std::function<void(const std::string&)> observer);
}

}  // namespace pp
