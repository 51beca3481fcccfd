#include "core/StateStack.hpp"

#include <utility>

namespace Vexa {

void StateStack::PushState(StatePtr newState, bool replacing)
{
    isReplacing = replacing;
    isAdding = true;
    pendingState = std::move(newState);
}

void StateStack::PopState()
{
    isRemoving = true;
}

void StateStack::ApplyPendingChanges()
{
    if (isRemoving && !states.empty()) {
        states.pop_back();
        if (!states.empty())
            states.back()->Restore();
        isRemoving = false;
    }

    if (isAdding) {
        if (!states.empty()) {
            if (isReplacing)
                states.pop_back();
            else
                states.back()->Suspend();
        }
        states.push_back(std::move(pendingState));
        states.back()->Setup();
        isAdding = false;
    }
}

State& StateStack::ActiveState()
{
    return *states.back();
}

bool StateStack::IsEmpty() const
{
    return states.empty();
}

std::size_t StateStack::Size() const
{
    return states.size();
}

void StateStack::Clear()
{
    pendingState.reset();
    isAdding = false;
    isRemoving = false;
    // Top first, the way the screens were stacked.
    while (!states.empty())
        states.pop_back();
}

} // namespace Vexa
