#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace pp {

// Something the player asked the game to keep that it could not keep: the screen that tells the
// player so (and offers to try again) listens here, whatever screen the failure happened on.
struct Mishap {
    enum class Kind {
        Save,      // a magazine was not saved
        Delete,    // a magazine was not deleted
        Picture,   // a picture of the screen did not reach the album
        Export,    // a magazine was not kept as a picture
        Settings,  // the settings were not written
    };
    Kind kind;
    std::string why;  // for the developer log, not for the player

    static const char* Name(Kind kind);
};

// The mishaps of one run, told to every listener as they happen. The runtime owns one.
class Mishaps {
public:
    using Listener = std::function<void(const Mishap&)>;
    static constexpr size_t kKept = 32;

    // Reports to the running game's mishaps; nothing when no game runs.
    static void Report(Mishap::Kind kind, const std::string& why);

    void Add(Mishap mishap);
    // A listener is called with each mishap added after it; Forget(id) ends that.
    int Listen(Listener listener);
    void Forget(int id);
    // The last kKept mishaps, oldest first, and how many there were in all.
    const std::deque<Mishap>& Recent() const { return recent_; }
    size_t Count() const { return count_; }

private:
    std::deque<Mishap> recent_;
    size_t count_ = 0;
    std::map<int, Listener> listeners_;
    int next_ = 1;
};

}  // namespace pp
