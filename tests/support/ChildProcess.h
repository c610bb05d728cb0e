#pragma once
// The game started as a child process by the end-to-end tests, its output in files of their own.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace pp::test {

// Starts argv[0] with `argv`, standard output to `out` and standard error to `err` (written
// afresh); the child's pid, or -1 when it could not be started.
inline pid_t StartProcess(std::vector<std::string> argv, const std::filesystem::path& out,
                          const std::filesystem::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The child's exit code (128 + the signal that ended it), once it has ended; nothing when it is
// still running after `seconds`: it is killed then.
inline std::optional<int> WaitProcess(pid_t pid, double seconds = 1e9) {
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts and waits: the exit code, or -1 when the child could not be started.
inline int RunProcess(std::vector<std::string> argv, const std::filesystem::path& out, const std::filesystem::path& err) {
    pid_t pid = StartProcess(std::move(argv), out, err);
    return pid < 0 ? -1 : *WaitProcess(pid);
}

}  // namespace pp::test
