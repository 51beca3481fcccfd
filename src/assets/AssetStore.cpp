#include "assets/AssetStore.hpp"

#include "assets/AudioDevice.hpp"
#include "assets/MissingAssetError.hpp"
#include "assets/PackedFiles.hpp"
#include "assets/PictureSize.hpp"
#include "assets/RegularFile.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Vexa {

namespace {

// What a player needs to hear about a file that did not load.
std::string Describe(const std::string& fileName)
{
    std::error_code error;
    if (std::filesystem::exists(fileName, error) && !IsRegularFile(fileName))
        return "\"" + fileName + "\" is not a regular file (a folder, a pipe or a device)";
    if (!std::ifstream(fileName, std::ios::binary).is_open())
        return "\"" + fileName + "\" is missing or cannot be opened";
    return "\"" + fileName + "\" is damaged or not a file of its kind";
}

// Why an ordinary picture must not go to the media library, which allocates
// every pixel its header declares before it reads one; empty when it may.
// Pictures are held to the limits of packed ones.
std::string CheckPicture(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file.is_open())
        return "";
    const std::optional<sf::Vector2u> size = ReadPictureSize(file);
    if (!size)
        return "\"" + fileName + "\" is not a picture of a kind the game reads (PNG, JPEG, BMP, GIF, PSD or PNM)";
    if (size->x > kMaxPackedImageSide || size->y > kMaxPackedImageSide ||
        static_cast<std::uint64_t>(size->x) * size->y > kMaxPackedImagePixels)
        return "\"" + fileName + "\" declares " + std::to_string(size->x) + " x " + std::to_string(size->y) +
               " pixels, more than a picture of the game may have (4096 x 4096 pixels, sides up to 16384)";
    return "";
}

// sf::SoundBuffer::loadFromFile allocates every sample a header declares
// before it reads one (4 GiB for a WAV header of a few bytes). This reads the
// samples as they come, so only what the file really holds is allocated, and
// fails where the media library fails: nothing to read, or fewer samples than
// declared. Sounds are held to the limit of packed ones.
bool LoadSoundFile(const std::string& fileName, sf::SoundBuffer& buffer)
{
    sf::InputSoundFile file;
    if (!file.openFromFile(fileName))
        return false;
    const sf::Uint64 declared = file.getSampleCount();
    if (declared == 0 || declared > kMaxPackedSoundSamples)
        return false;

    std::error_code error;
    const auto fileSize = static_cast<sf::Uint64>(std::filesystem::file_size(fileName, error));
    std::vector<sf::Int16> samples;
    samples.reserve(static_cast<std::size_t>(std::min(declared, error ? 0 : fileSize)));
    std::array<sf::Int16, 4096> block{};
    while (samples.size() < declared) {
        const sf::Uint64 wanted = std::min<sf::Uint64>(block.size(), declared - samples.size());
        const sf::Uint64 got = file.read(block.data(), wanted);
        if (got == 0)
            break;
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    }
    if (samples.size() != declared)
        return false;
    return buffer.loadFromSamples(samples.data(), samples.size(), file.getChannelCount(), file.getSampleRate());
}

} // namespace

void AssetStore::LoadTexture(const std::string& name, const std::string& fileName, bool packed)
{
    const std::string refused = packed || !IsRegularFile(fileName) ? "" : CheckPicture(fileName);
    sf::Image image;
    if (IsRegularFile(fileName) && refused.empty()) {
        if (packed)
            image = ReadPackedImage(fileName);
        else
            image.loadFromFile(fileName);
    }

    // A name loaded again (the game backdrop: splash, then every game) takes
    // the new pixels into its texture in place, so that sprites already
    // showing it see them and a second full-size texture never exists beside
    // the first. The texture is touched only once there is a picture for it.
    const auto existing = textures.find(name);
    bool loaded = false;
    if (image.getSize().x > 0 && image.getSize().y > 0) {
        if (existing != textures.end()) {
            loaded = existing->second.loadFromImage(image);
        } else {
            sf::Texture texture;
            loaded = texture.loadFromImage(image);
            if (loaded)
                textures[name].swap(texture);
        }
    }
    if (!loaded)
        failedFiles["texture " + name] = refused.empty() ? Describe(fileName) : refused;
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
    if (!IsRegularFile(fileName) || !font.loadFromFile(fileName)) {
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
    if (IsRegularFile(fileName) && LoadSoundFile(fileName, buffer))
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
    // Without a device, open music would stream from a thread that spins
    // and floods the error stream; unopened music plays nothing.
    if (IsRegularFile(fileName) && HasAudioDevice())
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
