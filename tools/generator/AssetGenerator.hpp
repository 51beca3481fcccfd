#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Makes every generated file of the game's Resources/ folder: pictures painted
// on the CPU (packed ".dat" or PNG), sound effects (WAV) and the music (OGG).
// Fonts, shaders and the ship data file are copied by the build, not made here.
class AssetGenerator
{
public:
    // `previewDir`, when not empty, also receives a PNG of every packed picture
    // for looking at. `only`, when not empty, limits the run to the files whose
    // name contains it.
    AssetGenerator(std::filesystem::path resourceDir, std::filesystem::path previewDir, std::string only);

    // Writes the files; stops at the first failure and describes it in `error`.
    bool Run(std::string& error);

private:
    using Job = std::function<bool(const std::filesystem::path& target, std::string& error)>;

    struct Entry
    {
        std::string file;
        Job job;
        // Long jobs run on a thread of their own, beside the others.
        bool ownThread = false;
    };

    struct Outcome
    {
        bool written = false;
        std::string report;
    };

    std::vector<Entry> Jobs();
    Outcome Make(const Entry& entry) const;

    bool WritePacked(const std::filesystem::path& target, const sf::Image& image, std::string& error) const;
    bool WritePng(const std::filesystem::path& target, const sf::Image& image, std::string& error) const;
    bool WriteSound(const std::filesystem::path& target, const std::vector<sf::Int16>& samples,
                    unsigned channelCount, std::string& error) const;

    std::filesystem::path resourceDir;
    std::filesystem::path previewDir;
    std::string only;
};
