#include "platform/EndRequest.hpp"

namespace Vexa {

std::atomic<bool> EndRequest::noted{false};

bool EndRequest::Note() noexcept
{
    return !noted.exchange(true);
}

bool EndRequest::IsNoted() noexcept
{
    return noted.load();
}

void EndRequest::Forget() noexcept
{
    noted.store(false);
}

} // namespace Vexa
