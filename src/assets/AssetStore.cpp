#include "assets/AssetStore.hpp"

#include "assets/MissingAssetError.hpp"
#include "assets/PackedFiles.hpp"

#include <SFML/Graphics/Image.hpp>

#include <fstream>

namespace Vexa {

namespace {

// What a player needs to hear about a file that did not load.
std::string Describe(const std::string& fileName)
{
    if (!std::ifstream(fileName, std::ios::binary).is_open())
        return "\"" + fileName + "\" is missing or cannot be opened";
    return "\"" + fileName + "\" is damaged or not a file of its kind";
}

} // namespace

void AssetStore::LoadTexture(const std::string& name, const std::string& fileName, bool packed)
{
    sf::Texture texture;
    const bool loaded = packed ? texture.loadFromImage(ReadPackedImage(fileName)) : texture.loadFromFile(fileName);
    if (!loaded) {
        failedFiles["texture " + name] = Describe(fileName);
        return;
    }
    // Swap into the entry so sprites already showing it see the new pixels.
    textures[name].swap(texture);
}

sf::Texture& AssetStore::GetTexture(const std::string& name)
{
    const auto found = textures.find(name);
    if (found == textures.end())
        ThrowMissing("texture", name);
    return found->second;
}

void AssetStore::LoadFont(const std::string& name, const std::string& fileName)
{
    sf::Font font;
    if (!font.loadFromFile(fileName)) {
        failedFiles["font " + name] = Describe(fileName);
        return;
    }
    fonts[name] = font;
}

sf::Font& AssetStore::GetFont(const std::string& name)
{
    const auto found = fonts.find(name);
    if (found == fonts.end())
        ThrowMissing("font", name);
    return found->second;
}

void AssetStore::LoadSoundBuffer(const std::string& name, const std::string& fileName, bool packed)
{
    if (packed) {
        soundBuffers[name] = ReadPackedSound(fileName);
        return;
    }
    sf::SoundBuffer buffer;
    if (buffer.loadFromFile(fileName))
        soundBuffers[name] = buffer;
}

sf::SoundBuffer& AssetStore::GetSoundBuffer(const std::string& name)
{
    return soundBuffers[name];
}

void AssetStore::SetSoundBuffer(const std::string& name, const sf::SoundBuffer& buffer)
{
    sounds[name].setBuffer(buffer);
}

sf::Sound& AssetStore::GetSound(const std::string& name)
{
    return sounds[name];
}

void AssetStore::OpenMusic(const std::string& name, const std::string& fileName)
{
    sf::Music& entry = music[name];
    entry.stop();
    entry.openFromFile(fileName);
}

sf::Music& AssetStore::GetMusic(const std::string& name)
{
    return music[name];
}

void AssetStore::CleanUp()
{
    if (cleanedUp)
        return;
    for (auto& [name, sound] : sounds)
        sound.stop();
    for (auto& [name, track] : music)
        track.stop();
    // Buffers go first: each detaches the sounds still bound to it.
    soundBuffers.clear();
    sounds.clear();
    music.clear();
    cleanedUp = true;
}

void AssetStore::ThrowMissing(const char* kind, const std::string& name) const
{
    std::string message = std::string(kind) + " \"" + name + "\" is not loaded";
    const auto failed = failedFiles.find(std::string(kind) + " " + name);
    if (failed != failedFiles.end())
        message += ": " + failed->second;
    throw MissingAssetError(message);
}

} // namespace Vexa
