#pragma once

#include <functional>
#include <mutex>
#include <streambuf>
#include <string>

namespace Vexa {

// Passes on what SFML writes to sf::err() while it lives, line by line, but
// the lines `leaveOut` names: for a note the library makes of something the
// game never asked for. What is left of a line at the end is passed on too.
class SfmlErrorFilter : public std::streambuf {
public:
    explicit SfmlErrorFilter(std::function<bool(const std::string& line)> leaveOut);
    ~SfmlErrorFilter() override;
    SfmlErrorFilter(const SfmlErrorFilter&) = delete;
    SfmlErrorFilter& operator=(const SfmlErrorFilter&) = delete;

protected:
    int overflow(int character) override;
    int sync() override;

private:
    void PassOn(bool lineEnded);

    std::function<bool(const std::string&)> leaveOut;
    // The media library's streaming thread may write while a window is made.
    std::mutex mutex;
    std::string line;
    std::streambuf* previous;
};

} // namespace Vexa
