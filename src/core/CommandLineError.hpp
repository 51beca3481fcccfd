#pragma once

#include <stdexcept>
#include <string>

namespace Vexa {

// An argument the game cannot use; the text names it and says why.
class CommandLineError : public std::runtime_error {
public:
    explicit CommandLineError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

} // namespace Vexa
