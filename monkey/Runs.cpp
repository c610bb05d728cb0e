/*
 * Starts the game as a child process, watches it until it ends or stalls, and sorts a bad end into
 * a short signature. RunChild sends the child's stdout and stderr to files and fills the outcome;
 * Classify takes that outcome with the text of stderr, which its caller passes in. Classify tests
 * its cases from the most telling to the least and returns at the first match, so their order
 * decides the signature. Signatures leave out details such as memory addresses, so that the same
 * fault in two runs compares equal.
 */
#include "Runs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace pp::monkey {

namespace {

using Clock = std::chrono::steady_clock;

// Gives -1 for an empty path or a file that is not there yet, so the file's creation, even at 0
// bytes, already counts as a change in RunChild.
long long SizeOf(const std::string& path) {
    struct stat st {};
    return path.empty() || stat(path.c_str(), &st) != 0 ? -1 : static_cast<long long>(st.st_size);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// "    #3 0x55d0c1 in pp::LoadReviste::DeleteCharacter() /src/stage/LoadReviste.cpp:139:5"
// -> "pp::LoadReviste::DeleteCharacter()"; nothing for a line that is no stack frame.
std::optional<std::string> FrameFunction(const std::string& line) {
    size_t hash = line.find_first_not_of(' ');
    if (hash == std::string::npos || line[hash] != '#') return std::nullopt;
    size_t in = line.find(" in ", hash);
    if (in == std::string::npos) return std::nullopt;
    std::string rest = line.substr(in + 4);
    // The source path is absolute, so a space and a slash mark where the function's name ends. A
    // frame without that mark keeps its whole text.
    size_t file = rest.find(" /");
    if (file != std::string::npos) rest = rest.substr(0, file);
    return rest;
}

// Matches by prefix, so "free" also covers longer names that begin with it. FirstOwnFrame looks
// for "pp::" first, so a game function is never lost here.
bool SanitizerOwn(const std::string& function) {
    for (const char* prefix :
         {"__asan", "__lsan", "__ubsan", "__sanitizer", "__interceptor", "operator new", "operator delete", "malloc",
          "calloc", "realloc", "free", "__libc", "raise", "abort", "__GI_"})
        if (function.rfind(prefix, 0) == 0) return true;
    return false;
}

// The first frame of the game's own code in the stack that starts after line `from`.
std::string FirstOwnFrame(const std::vector<std::string>& lines, size_t from) {
    // The first frame that is neither the game's nor the sanitizer's, used when the stack holds no
    // "pp::" frame; empty if there is none either.
    std::string fallback;
    bool inStack = false;
    for (size_t i = from; i < lines.size(); ++i) {
        auto f = FrameFunction(lines[i]);
        if (!f) {
            // A report can hold further stacks, such as where the memory was freed; only the first
            // one counts.
            if (inStack) break;  // the stack ended
            continue;
        }
        inStack = true;
        if (f->find("pp::") != std::string::npos) return *f;
        if (fallback.empty() && !SanitizerOwn(*f)) fallback = *f;
    }
    return fallback;
}

std::string SignalName(int s) {
    const char* name = strsignal(s);
    return name ? std::string(name) + " (" + std::to_string(s) + ")" : "signal " + std::to_string(s);
}

}  // namespace

RunOutcome RunChild(const ChildRun& child) {
    RunOutcome out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, child.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, child.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // These pointers borrow the strings of child.argv, which must stay unchanged until the spawn.
    // posix_spawn does not search PATH, so the first one has to be a usable path.
    for (const std::string& a : child.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    std::vector<char*> env;
    if (!child.home.empty()) {
        mkdir(child.home.c_str(), 0755);
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            // XDG variables take precedence over HOME, so leaving them in would lead the child
            // back to the user's own folders.
            if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_", 0) == 0) continue;
            envText.push_back(v);
        }
        envText.push_back("HOME=" + child.home);
        // Pointers are taken only once envText is complete: a push_back can move the strings and
        // leave earlier pointers dangling.
        for (auto& v : envText) env.push_back(v.data());
        env.push_back(nullptr);
    }
    pid_t pid = 0;
    const auto began = Clock::now();
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), child.home.empty() ? environ : env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return out;
    out.started = true;

    long long lastSize = SizeOf(child.progressFile);
    auto lastGrowth = Clock::now();
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return out;
        auto now = Clock::now();
        long long size = SizeOf(child.progressFile);
        // Any change of size counts as progress, a shrinking file too.
        if (size != lastSize) {
            lastSize = size;
            lastGrowth = now;
        }
        double total = std::chrono::duration<double>(now - began).count();
        double still = std::chrono::duration<double>(now - lastGrowth).count();
        // Zero turns either limit off, and the stall limit also needs a progress file. With
        // stallSeconds 10, a file last seen to change at 42 s gets the child killed just after 52
        // s, however much of the total is left.
        if ((child.stallSeconds > 0 && !child.progressFile.empty() && still > child.stallSeconds) ||
            (child.timeoutSeconds > 0 && total > child.timeoutSeconds)) {
            out.hung = true;
            kill(pid, SIGKILL);
            // Waits for the killed child so that it does not stay behind as a zombie.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    // The status now holds our own SIGKILL; returning here keeps it from being reported as a crash
    // of the game.
    if (out.hung) return out;
    if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
    return out;
}

Failure Classify(const RunOutcome& outcome, const std::string& stderrText) {
    Failure f;
    if (!outcome.started) {
        f.signature = "not started";
        f.message = "the game could not be started";
        f.usage = true;
        return f;
    }
    if (outcome.hung) {
        f.signature = "hang";
        f.message = "the game made no progress and was stopped after " +
                    std::to_string(static_cast<int>(outcome.seconds)) + " s";
        return f;
    }
    // Exit code 0 returns the failure with no signature set, and stderr is not looked at.
    if (outcome.exitCode && *outcome.exitCode == 0) return f;

    const std::vector<std::string> lines = Lines(stderrText);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        static const std::string kAsan = "ERROR: AddressSanitizer: ";
        if (size_t at = line.find(kAsan); at != std::string::npos) {
            std::istringstream words(line.substr(at + kAsan.size()));
            std::string kind;
            // Takes just the first word, as "heap-use-after-free" from "heap-use-after-free on
            // address 0x...", since the address changes between runs.
            words >> kind;
            f.signature = "AddressSanitizer " + kind + " in " + FirstOwnFrame(lines, i + 1);
            f.message = line.substr(at);
            return f;
        }
        if (line.find("ERROR: LeakSanitizer: detected memory leaks") != std::string::npos) {
            f.signature = "leak from " + FirstOwnFrame(lines, i + 1);
            f.message = line;
            return f;
        }
        if (size_t at = line.find(": runtime error: "); at != std::string::npos) {
            // "/src/x/File.cpp:12:7: runtime error: ..." -> "File.cpp:12"
            std::string where = line.substr(0, at);
            if (size_t slash = where.rfind('/'); slash != std::string::npos) where = where.substr(slash + 1);
            // The column goes only if two colons are left: "File.cpp:12:7" becomes "File.cpp:12",
            // while "File.cpp:12" keeps its line number.
            if (size_t col = where.rfind(':'); col != std::string::npos && where.find(':') != col)
                where = where.substr(0, col);
            f.signature = "undefined behaviour at " + where;
            f.message = line;
            return f;
        }
    }
    for (const std::string& line : lines) {
        static const std::string kTerminate = "terminate called after throwing an instance of ";
        if (size_t at = line.find(kTerminate); at != std::string::npos) {
            f.signature = "uncaught " + line.substr(at + kTerminate.size());
            f.message = line;
            return f;
        }
    }
    // Searches from the end, so the last broken invariant printed names the failure.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        static const std::string kBroken = "broken invariant ";
        size_t at = it->find(kBroken);
        if (at == std::string::npos || it->rfind("petalpress: ", 0) != 0) continue;
        std::string what = it->substr(at + kBroken.size());
        f.signature = what.substr(0, what.find(':'));
        if (f.signature == "hook") {
            // "hook: Exception in LoadReviste.OnPointerClick: ..." -> "hook LoadReviste.OnPointerClick"
            static const std::string kException = "Exception in ";
            size_t in = what.find(kException);
            std::string where = in == std::string::npos ? "" : what.substr(in + kException.size());
            f.signature += " " + where.substr(0, where.find(':'));
        }
        f.message = *it;
        return f;
    }
    // Reached only when stderr explained nothing, because a bare signal says less than a report
    // printed before it.
    if (outcome.signal) {
        f.signature = SignalName(*outcome.signal);
        f.message = "the game was ended by " + f.signature;
        return f;
    }
    // The -1 stands for a child whose exit status could not be collected.
    f.signature = "exit " + std::to_string(outcome.exitCode.value_or(-1));
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind("petalpress: ", 0) == 0) {
            f.message = *it;
            break;
        }
    // 1: it could not start; 2: it refused its command line or a script line.
    f.usage = outcome.exitCode == 1 || outcome.exitCode == 2;
    return f;
}

}  // namespace pp::monkey
