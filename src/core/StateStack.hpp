#pragma once

#include "core/State.hpp"

#include <deque>
#include <memory>

namespace Vexa {

// The screens of one window. Screens ask for changes; the changes happen only
// in ApplyPendingChanges, at the top of a frame, so no state is destroyed while
// one of its own operations is running.
class StateStack {
public:
    using StatePtr = std::unique_ptr<State>;

    // Records a push; a second request in the same frame discards the first.
    void PushState(StatePtr newState, bool isReplacing = true);
    // Records a pop; several requests in one frame remove one state.
    void PopState();
    // Carries out the recorded pop, then the recorded push.
    void ApplyPendingChanges();
    // The top state. Only valid on a non-empty stack.
    State& ActiveState();

    bool IsEmpty() const;
    std::size_t Size() const;
    // Destroys every state, pending or stacked. Used at shutdown to break the
    // ownership cycle between a window's context and its states.
    void Clear();

private:
    std::deque<StatePtr> states;
    StatePtr pendingState;
    bool isRemoving = false;
    bool isAdding = false;
    bool isReplacing = false;
};

} // namespace Vexa
