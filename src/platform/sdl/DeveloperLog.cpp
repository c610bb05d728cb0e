#include "DeveloperLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace pp::sdl {

namespace {
// The log before it is kept beside the file rather than written over: the run that went wrong is
// often the one before the look.
void MoveAside(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, DeveloperLog::PreviousFile(path), ec);
}
}  // namespace

DeveloperLog::DeveloperLog(bool echoAll, std::FILE* console) : echoAll_(echoAll), console_(console) {}

DeveloperLog::~DeveloperLog() {
    if (file_) std::fclose(file_);
}

void DeveloperLog::Put(std::FILE* to, const std::string& line) {
    std::fputs(line.c_str(), to);
    std::fputc('\n', to);
    // Line by line: what a crash ends is already written.
    std::fflush(to);
}

bool DeveloperLog::KeepIn(const std::string& path, std::string& why) {
    MoveAside(path);
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        why = std::strerror(errno);
        echoAll_ = true;
        return false;
    }
    if (file_) std::fclose(file_);
    file_ = f;
    path_ = path;
    fileBytes_ = 0;
    Put(console_, "Developer log: " + path);
    return true;
}

void DeveloperLog::StartAfresh() {
    std::fclose(file_);
    MoveAside(path_);
    file_ = std::fopen(path_.c_str(), "w");
    fileBytes_ = 0;
    if (!file_) {
        echoAll_ = true;
        Put(console_, "The developer log cannot be kept in " + path_ + " any longer; it goes here");
        path_.clear();
    }
}

void DeveloperLog::Write(const std::string& line, bool warning) {
    bool printed = echoAll_ || warning;
    if (printed) Put(console_, line);
    if (!file_) return;
    long long bytes = static_cast<long long>(line.size()) + 1;
    if (fileBytes_ > 0 && fileBytes_ + bytes > kMaxFileBytes) StartAfresh();
    if (file_) {
        Put(file_, line);
        fileBytes_ += bytes;
    } else if (!printed) {
        Put(console_, line);  // the file is gone: the console has every line from here on
    }
}

}  // namespace pp::sdl
