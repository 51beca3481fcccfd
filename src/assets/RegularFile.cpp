/*
 * Answers false, without throwing, when the path cannot be looked up.
 */
#include "assets/RegularFile.hpp"

#include <filesystem>
#include <system_error>

namespace Vexa {

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace Vexa
