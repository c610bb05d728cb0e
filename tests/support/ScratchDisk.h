#pragma once
// A small disk of a test's own: a tmpfs mounted over a folder, in a mount namespace only this test
// process (and what it starts) sees, that the test can fill up or make read-only, as a child's
// full phone or a locked card would be. Where the machine allows no such mount (no privilege and
// no user namespaces), Available() is false and the test injects the failures instead.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace pp::test {

class ScratchDisk {
public:
    // Makes this process's mounts its own, once; false when it cannot.
    static bool Available() {
        static const bool ok = Enter();
        return ok;
    }
    // A tmpfs of `bytes` over `folder` (its files hidden until Unmount).
    static bool Mount(const std::string& folder, size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        return Available() && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    static bool SetReadOnly(const std::string& folder, bool readOnly) {
        return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }
    // Writes a file in `folder` until the disk is full.
    static bool Fill(const std::string& folder) {
        int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        static const char block[4096] = {};
        ssize_t n = 0;
        while ((n = ::write(fd, block, sizeof block)) > 0) {}
        const bool full = n < 0 && errno == ENOSPC;
        // The last partial block too: nothing, not a byte, is left.
        while (::write(fd, block, 1) > 0) {}
        ::close(fd);
        return full;
    }
    static bool Empty(const std::string& folder) { return ::unlink((folder + "/filler").c_str()) == 0; }
    static void Unmount(const std::string& folder) { ::umount2(folder.c_str(), MNT_DETACH); }

private:
    static bool WriteAll(const char* path, const std::string& text) {
        int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        return ok;
    }
    static bool Enter() {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            // Not allowed as this user: a user namespace of our own, in which we may mount a tmpfs.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            WriteAll("/proc/self/setgroups", "deny");
            if (!WriteAll("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !WriteAll("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return false;
        }
        // Nothing mounted here reaches the rest of the machine.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }
};

}  // namespace pp::test
