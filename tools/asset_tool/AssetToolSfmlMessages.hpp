#pragma once

#include <sstream>
#include <streambuf>
#include <string>

// Holds back what SFML writes to sf::err() while it lives, so the tool can
// fold SFML's reason into its own one-line message instead of letting
// several lines of library output through.
class AssetToolSfmlMessages
{
public:
    AssetToolSfmlMessages();
    ~AssetToolSfmlMessages();
    AssetToolSfmlMessages(const AssetToolSfmlMessages&) = delete;
    AssetToolSfmlMessages& operator=(const AssetToolSfmlMessages&) = delete;

    // SFML's last message without its "Failed to ... Reason:" lead-in, on one
    // line ("Image not of any known type, or corrupt"); empty when SFML said nothing.
    std::string Reason() const;

private:
    std::ostringstream held;
    std::streambuf* previous;
};
