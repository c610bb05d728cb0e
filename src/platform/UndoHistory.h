#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace pp {

// What a screen can take back: the states before its last changes (at most kDepth, the oldest
// forgotten first) and the states undone since, to bring back. A new change forgets what could be
// brought back. A screen keeps one while it is open; leaving it forgets both.
template <class State> class UndoHistory {
public:
    static constexpr size_t kDepth = 30;

    // A change is about to replace `before`.
    void Changed(const State& before) {
        undo_.push_back(before);
        if (undo_.size() > kDepth) undo_.pop_front();
        redo_.clear();
    }
    // The state to go back to from `now`, or nothing when there is none.
    std::optional<State> Undo(const State& now) { return Move(undo_, redo_, now); }
    std::optional<State> Redo(const State& now) { return Move(redo_, undo_, now); }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    void Clear() {
        undo_.clear();
        redo_.clear();
    }

private:
    static std::optional<State> Move(std::deque<State>& from, std::deque<State>& to, const State& now) {
        if (from.empty()) return std::nullopt;
        State back = std::move(from.back());
        from.pop_back();
        to.push_back(now);
        if (to.size() > kDepth) to.pop_front();
        return back;
    }

    std::deque<State> undo_;
    std::deque<State> redo_;
};

}  // namespace pp
