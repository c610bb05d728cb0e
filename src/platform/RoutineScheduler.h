#pragma once

#include <cstdint>
#include <vector>

#include "Object.h"
#include "Routine.h"

namespace pp {

class Component;

// The timed routines of every component, resumed once per frame when their wait is over. A
// routine belongs to its component: it stops when the component's object is deactivated or
// destroyed, and a routine whose owner is gone is dropped at the next resume.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { DestroyAll(); }

    // Runs the routine at once up to its first wait, then keeps it.
    void Start(Component* owner, Routine routine);
    void Stop(Component* owner);
    // Resumes the routines whose wait is over: seconds of game time and next-frame waits in the
    // routine phase, end-of-frame waits after drawing.
    void Resume(bool endOfFrame, uint64_t frame, double time);
    bool InEndOfFrame() const { return inEndOfFrame_; }
    // Seconds of game time after `time` until a routine resumes: 0 when one waits for a frame,
    // infinity when none waits.
    double NextDueIn(double time) const;
    // Routines of destroyed owners go now (after a scene swap).
    void DropOrphans();
    void DestroyAll();

private:
    struct Entry {
        Ref<Component> owner;
        Component* ownerRaw;
        Routine::Handle handle;
        bool dead = false;
    };
    std::vector<Entry> routines_;
    Routine::Handle running_{};
    bool runningStopped_ = false;
    bool inEndOfFrame_ = false;
};

}  // namespace pp
