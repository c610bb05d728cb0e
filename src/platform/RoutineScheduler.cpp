/*
 * Keeps suspended coroutines in one list and resumes them from the frame loop. Each co_await
 * stamps its kind, game time and frame number into the coroutine's promise through BeginWait, and
 * Resume compares those stamps with the current frame and time. Start and Resume publish the
 * handle being run in running_, so that a Stop made from inside it sets a flag instead of
 * destroying a running coroutine. Finished or stopped entries are marked dead and erased later,
 * which keeps indexes valid during a walk.
 */
#include "RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Component.h"
#include "Event.h"
#include "GameObject.h"
#include "Runtime.h"

namespace pp {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        // Once this handler returns, the coroutine goes to its final suspend point, so done() is
        // true and the scheduler frees it like one that ended normally.
        ReportHandlerFailure("routine", e);
    } catch (...) {
    }
}

namespace detail {
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds) {
    Runtime& rt = Runtime::Current();
    wait.kind = kind;
    wait.seconds = seconds;
    wait.startTime = rt.Time();
    wait.startFrame = rt.FrameCount();
    wait.startedInEndOfFrame = rt.InEndOfFrame();
}
}  // namespace detail

void RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner->gameObject() || !owner->gameObject()->ActiveInHierarchy()) {
        Debug::Log("Coroutine couldn't be started because the game object '" +
                   (owner->gameObject() ? owner->gameObject()->Name() : std::string("?")) + "' is inactive");
        h.destroy();
        return;
    }
    // The entry is listed before the first resume so that a Stop from the routine's own first
    // stretch finds it. The raw owner pointer serves only for comparison in Stop.
    routines_.push_back({Ref<Component>(owner), owner, h, false});
    size_t index = routines_.size() - 1;
    // Starts can nest: a running routine may start another, so the outer one's handle and stop
    // flag are put back afterwards.
    Routine::Handle prev = running_;
    bool prevStopped = runningStopped_;
    running_ = h;
    runningStopped_ = false;
    h.resume();
    bool stopped = runningStopped_;
    running_ = prev;
    runningStopped_ = prevStopped;
    // NOTE: the vector may have grown while the routine ran; look the entry up again.
    Entry& e = routines_[index];
    if (stopped || h.done()) {
        h.destroy();
        e.dead = true;
    }
}

void RoutineScheduler::Stop(Component* owner) {
    for (auto& e : routines_) {
        if (e.dead || e.ownerRaw != owner) continue;
        e.dead = true;
        if (e.handle == running_) runningStopped_ = true;  // destroyed once it suspends
        else e.handle.destroy();
    }
}

void RoutineScheduler::Resume(bool endOfFrame, uint64_t frame, double time) {
    inEndOfFrame_ = endOfFrame;
    // NOTE: routines may start others while they run; walk by index and read each entry afresh.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Entry e = routines_[i];
        if (e.dead) continue;
        if (!e.owner) {
            routines_[i].dead = true;
            e.handle.destroy();
            continue;
        }
        const RoutineWait& w = e.handle.promise().wait;
        bool due = false;
        if (endOfFrame) {
            // A wait begun during this phase is held until the next frame; one begun earlier in
            // the frame is due now.
            due = w.kind == RoutineWait::Kind::EndOfFrame && (w.startFrame < frame || !w.startedInEndOfFrame);
        } else if (w.kind == RoutineWait::Kind::NextFrame) {
            due = w.startFrame < frame;
        } else if (w.kind == RoutineWait::Kind::Seconds) {
            // NOTE: waits often come from float fields (0.8f is 0.8000000119); a microsecond of
            // slack keeps them from slipping a whole frame past the time they say.
            due = w.startFrame < frame && time - w.startTime >= w.seconds - 1e-6;
        }
        if (!due) continue;
        running_ = e.handle;
        runningStopped_ = false;
        e.handle.resume();
        running_ = {};
        if (runningStopped_ || e.handle.done()) {
            e.handle.destroy();
            routines_[i].dead = true;
        }
    }
    inEndOfFrame_ = false;
    std::erase_if(routines_, [](const Entry& e) { return e.dead; });
}

double RoutineScheduler::NextDueIn(double time) const {
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& e : routines_) {
        if (e.dead || !e.owner) continue;
        const RoutineWait& w = e.handle.promise().wait;
        // A 0.5 s wait begun at 2.0 and asked about at 2.2 gives 0.299999, with the same slack as
        // Resume; an overdue one gives 0.
        if (w.kind == RoutineWait::Kind::Seconds) due = std::min(due, std::max(0.0, w.startTime + w.seconds - 1e-6 - time));
        else return 0;
    }
    return due;
}

void RoutineScheduler::DropOrphans() {
    for (auto& e : routines_)
        if (!e.dead && !e.owner) {
            e.handle.destroy();
            e.dead = true;
        }
    std::erase_if(routines_, [](const Entry& e) { return e.dead; });
}

// Repeated calls are harmless, since the list is left empty.
void RoutineScheduler::DestroyAll() {
    for (auto& e : routines_)
        if (!e.dead && e.handle) {
            e.handle.destroy();
            e.dead = true;
        }
    routines_.clear();
}

}  // namespace pp
