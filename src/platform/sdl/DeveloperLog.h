#pragma once

#include <cstdio>
#include <string>

namespace pp::sdl {

// Where the lines of the developer log go. A run for a developer (headless, a browser page,
// --verbose) prints every line on the console; a window a player starts keeps them in a file of
// the data folder and prints only the warnings, so that the terminal stays quiet and a real
// problem stands out in it. A file kept through a long play stays bounded: past kMaxFileBytes it
// starts afresh, the part before kept beside it as the last run's log is.
class DeveloperLog {
public:
    static constexpr long long kMaxFileBytes = 1 << 20;

    // `echoAll`: every line reaches `console`; otherwise only warnings do.
    explicit DeveloperLog(bool echoAll, std::FILE* console = stderr);
    ~DeveloperLog();
    DeveloperLog(const DeveloperLog&) = delete;
    DeveloperLog& operator=(const DeveloperLog&) = delete;

    // Keeps every line in `path` from now on and says so on the console, once; the log of the run
    // before moves to PreviousFile(path). False, with why, when the file cannot be made: the
    // console then gets every line, so that nothing is lost.
    bool KeepIn(const std::string& path, std::string& why);
    void Write(const std::string& line, bool warning);
    const std::string& File() const { return path_; }  // empty while no file keeps the log
    static std::string PreviousFile(const std::string& path) { return path + ".old"; }

private:
    void StartAfresh();
    static void Put(std::FILE* to, const std::string& line);

    bool echoAll_;
    std::FILE* console_;
    std::FILE* file_ = nullptr;
    std::string path_;
    long long fileBytes_ = 0;
};

}  // namespace pp::sdl
