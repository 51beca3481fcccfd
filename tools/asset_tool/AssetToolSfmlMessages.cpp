#include "AssetToolSfmlMessages.hpp"

#include <SFML/System/Err.hpp>

AssetToolSfmlMessages::AssetToolSfmlMessages()
    : previous(sf::err().rdbuf(held.rdbuf()))
{
}

AssetToolSfmlMessages::~AssetToolSfmlMessages()
{
    sf::err().rdbuf(previous);
}

std::string AssetToolSfmlMessages::Reason() const
{
    // SFML writes "Failed to load image "x". Reason: why" or a few lines of
    // which the last non-empty one says the most.
    std::string text = held.str();
    const std::string lead = "Reason: ";
    const std::size_t reason = text.rfind(lead);
    if (reason != std::string::npos)
        text = text.substr(reason + lead.size());

    std::string line;
    std::istringstream lines(text);
    std::string last;
    while (std::getline(lines, line))
    {
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos)
            continue;
        const std::size_t end = line.find_last_not_of(" \t\r");
        last = line.substr(start, end - start + 1);
        if (reason != std::string::npos)
            break;
    }
    return last;
}
