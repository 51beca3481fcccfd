#include "platform/DisplayConnection.hpp"

namespace Vexa::Platform {

DisplayConnection::DisplayConnection() = default;

DisplayConnection::~DisplayConnection() = default;

const std::string& DisplayConnection::Problem() const
{
    return problem;
}

std::string DisplayConnection::OpenGlProblem()
{
    return {};
}

void DisplayConnection::Close() {}

} // namespace Vexa::Platform
