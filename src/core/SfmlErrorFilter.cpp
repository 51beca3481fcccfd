#include "core/SfmlErrorFilter.hpp"

#include <SFML/System/Err.hpp>

#include <utility>

namespace Vexa {

SfmlErrorFilter::SfmlErrorFilter(std::function<bool(const std::string& line)> leaveOutLine)
    : leaveOut(std::move(leaveOutLine))
    , previous(sf::err().rdbuf(this))
{
}

SfmlErrorFilter::~SfmlErrorFilter()
{
    sf::err().rdbuf(previous);
    const std::lock_guard<std::mutex> lock(mutex);
    if (!line.empty())
        PassOn(false);
}

int SfmlErrorFilter::overflow(int character)
{
    if (character == traits_type::eof())
        return traits_type::not_eof(character);
    const std::lock_guard<std::mutex> lock(mutex);
    if (character == '\n')
        PassOn(true);
    else
        line += static_cast<char>(character);
    return character;
}

int SfmlErrorFilter::sync()
{
    return previous->pubsync();
}

void SfmlErrorFilter::PassOn(bool lineEnded)
{
    if (!leaveOut(line)) {
        previous->sputn(line.data(), static_cast<std::streamsize>(line.size()));
        if (lineEnded)
            previous->sputc('\n');
    }
    line.clear();
}

} // namespace Vexa
