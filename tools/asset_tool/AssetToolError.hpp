#pragma once

#include <stdexcept>
#include <string>

// Why the asset tool stops: the exit code it ends with and the one line it
// prints on stderr ("FILE: what is wrong", or what was wrong with the call).
class AssetToolError : public std::runtime_error
{
public:
    // Exit codes, as `zarkovia-asset --help` lists them.
    static constexpr int kBadInput = 1;
    static constexpr int kUsage = 2;

    AssetToolError(int exitCode, const std::string& message)
        : std::runtime_error(message)
        , exitCode(exitCode)
    {
    }

    int ExitCode() const { return exitCode; }

private:
    int exitCode;
};
