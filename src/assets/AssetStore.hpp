#pragma once

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <string>

namespace Vexa {

// The named textures, fonts, sounds and music of one window. Entries keep their
// address for as long as they exist, because sprites, texts and sounds point
// into them: loading again under a name assigns into the existing entry.
class AssetStore {
public:
    // Loads from a packed image file (packed = true) or an ordinary picture. On
    // failure nothing changes: an earlier texture under the name stays. An
    // ordinary picture must be a PNG, JPEG, BMP, GIF, PSD or PNM file within
    // the limits of packed pictures (PackedFiles.hpp); its header is checked
    // before any pixel is read.
    void LoadTexture(const std::string& name, const std::string& fileName, bool packed);
    // Throws MissingAssetError naming the file when the name never loaded.
    sf::Texture& GetTexture(const std::string& name);

    void LoadFont(const std::string& name, const std::string& fileName);
    // Throws MissingAssetError naming the file when the name never loaded.
    sf::Font& GetFont(const std::string& name);

    // A packed sound is stored even when the read failed (an empty buffer then);
    // an ordinary file is stored only when it loaded, with no more samples than
    // the file holds and no more than packed sounds may have.
    void LoadSoundBuffer(const std::string& name, const std::string& fileName, bool packed);
    // A missing name gets a new, empty buffer.
    sf::SoundBuffer& GetSoundBuffer(const std::string& name);
    void SetSoundBuffer(const std::string& name, const sf::SoundBuffer& buffer);
    // A missing name gets a new sound without a buffer, which plays nothing.
    sf::Sound& GetSound(const std::string& name);

    // Opens streamed music; a failed open leaves an entry that plays nothing.
    void OpenMusic(const std::string& name, const std::string& fileName);
    // A missing name gets a new, empty music entry.
    sf::Music& GetMusic(const std::string& name);

    // Stops and releases every sound, buffer and music, once; textures and
    // fonts stay. Later calls do nothing.
    void CleanUp();

private:
    [[noreturn]] void ThrowMissing(const char* kind, const std::string& name) const;

    std::map<std::string, sf::Texture> textures;
    std::map<std::string, sf::Font> fonts;
    std::map<std::string, sf::SoundBuffer> soundBuffers;
    std::map<std::string, sf::Sound> sounds;
    std::map<std::string, sf::Music> music;
    bool cleanedUp = false;
    // Why each name last failed to load, naming the file, so a missing asset
    // is reported by the file the player has to fix.
    std::map<std::string, std::string> failedFiles;
};

} // namespace Vexa
