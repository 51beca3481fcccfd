/*
 * Turns a table of named jobs into files. Run filters the table, starts the jobs through
 * std::async and collects their outcomes; Make prepares the folder for one job and times it; the
 * Write methods store what the painters and synthesizers return. Errors travel as text: a failing
 * job fills the report of its Outcome, and Run hands the first one in list order to its caller.
 * Printing happens just in Run's collecting loop, so the threaded job never competes for the
 * console.
 */
#include "AssetGenerator.hpp"

#include "ButtonPainter.hpp"
#include "BulletPainter.hpp"
#include "EffectSynth.hpp"
#include "GameBackdropPainter.hpp"
#include "MenuBackdropPainter.hpp"
#include "MusicComposer.hpp"
#include "PackedWriter.hpp"
#include "ShipPainter.hpp"

#ifdef ZARKOVIA_ASSETS_VERIFY_PACKED
#include "assets/PackedFiles.hpp"
#endif

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <chrono>
#include <future>
#include <iostream>
#include <system_error>
#include <utility>

namespace {

// Given both to the synthesizers and to the sound files. The two must agree, or the sounds would
// play at the wrong speed and pitch.
constexpr unsigned kSampleRate = 44100;

// The menu centres the play button at x = 890 and its texts at x = 1060; a
// slightly smaller play button keeps a clear gap before "Options".
constexpr unsigned kPlayButtonSize = 152;

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

} // namespace

AssetGenerator::AssetGenerator(std::filesystem::path resourceDir, std::filesystem::path previewDir, std::string only)
    : resourceDir(std::move(resourceDir))
    , previewDir(std::move(previewDir))
    , only(std::move(only))
{
}

std::vector<AssetGenerator::Entry> AssetGenerator::Jobs()
{
    // Wraps a painter into a job. Both lambdas hold the painter by value, so the temporaries
    // passed in below outlive this function, and the painting itself waits until the job is
    // called.
    const auto packed = [this](auto painter) {
        return [this, painter](const std::filesystem::path& target, std::string& error) {
            return WritePacked(target, painter.Paint(), error);
        };
    };
    return {
        {"res/Game Background.dat", packed(GameBackdropPainter())},
        {"res/Main Menu Background.png",
         [this](const std::filesystem::path& target, std::string& error) {
             // Stored as a plain PNG, so this picture skips WritePacked with its read-back check
             // and its preview copy.
             return WritePng(target, MenuBackdropPainter().Paint(), error);
         }},
        {"res/Ship.dat", packed(ShipPainter())},
        {"res/Bullet.dat", packed(BulletPainter())},
        {"res/Play Button.dat", packed(ButtonPainter(ButtonPainter::Symbol::Play, kPlayButtonSize))},
        {"res/Pause Button.dat", packed(ButtonPainter(ButtonPainter::Symbol::Pause, 160))},
        {"res/Home Button.dat", packed(ButtonPainter(ButtonPainter::Symbol::Home, 92))},
        {"sound/Bullet Sound.wav",
         [this](const std::filesystem::path& target, std::string& error) {
             return WriteSound(target, EffectSynth(kSampleRate).Shot(), 1, error);
         }},
        {"sound/Rock Break.wav",
         [this](const std::filesystem::path& target, std::string& error) {
             return WriteSound(target, EffectSynth(kSampleRate).RockBreak(), 1, error);
         }},
        {"sound/marovine.ogg",
         [this](const std::filesystem::path& target, std::string& error) {
             // Two channels means that left and right samples alternate in the composed vector.
             return WriteSound(target, MusicComposer(kSampleRate).Compose(), 2, error);
         },
         true},
    };
}

AssetGenerator::Outcome AssetGenerator::Make(const Entry& entry) const
{
    Outcome outcome;
    const std::filesystem::path target = resourceDir / entry.file;
    std::error_code ec;
    // A folder that already exists is not an error here, so repeated runs and jobs sharing a
    // folder pass.
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec)
    {
        outcome.report = "cannot create " + Quoted(target.parent_path()) + ": " + ec.message();
        return outcome;
    }
    const auto start = std::chrono::steady_clock::now();
    // The job writes its error straight into the report, so a failure returns with the text in
    // place and written still false.
    if (!entry.job(target, outcome.report))
        return outcome;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    outcome.written = true;
    outcome.report = entry.file + " (" + std::to_string(static_cast<int>(took.count() * 1000.0)) + " ms)";
    return outcome;
}

bool AssetGenerator::Run(std::string& error)
{
    std::vector<Entry> jobs;
    // The filter is matched against the relative path, folder included: "sound/" picks the three
    // sounds and "Button" the three buttons. A filter that matches nothing leaves no jobs, and Run
    // then succeeds without writing.
    for (auto& entry : Jobs())
        if (only.empty() || entry.file.find(only) != std::string::npos)
            jobs.push_back(std::move(entry));

    // The music takes about as long as all the pictures together, so it is
    // composed on a second core meanwhile: threaded jobs start at once, the
    // others run one by one as their results are collected, in list order.
    std::vector<std::future<Outcome>> outcomes;
    // The lambdas keep references to elements of jobs, so that vector must be complete before this
    // loop and must not grow afterwards. It is declared before outcomes and therefore outlives the
    // futures, whose destructors wait for a running thread.
    for (const auto& entry : jobs)
        outcomes.push_back(std::async(entry.ownThread ? std::launch::async : std::launch::deferred,
                                      [this, &entry] { return Make(entry); }));

    bool written = true;
    for (auto& pending : outcomes)
    {
        // For a deferred job this call does the work, on this thread; for a threaded one it waits.
        // The loop continues after a failure, so later jobs still run, but their errors do not
        // replace the first.
        const Outcome outcome = pending.get();
        if (outcome.written)
            std::cout << "  " << outcome.report << "\n";
        else if (written)
        {
            error = outcome.report;
            written = false;
        }
    }
    return written;
}

bool AssetGenerator::WritePacked(const std::filesystem::path& target, const sf::Image& image, std::string& error) const
{
    if (!PackedWriter::WriteImage(target.string(), image, error))
        return false;
#ifdef ZARKOVIA_ASSETS_VERIFY_PACKED
    // Read it back through the game's own reader: what we ship is what it sees.
    const sf::Image reread = Vexa::ReadPackedImage(target.string());
    // Four bytes per pixel for RGBA; a 100 x 300 picture compares 120000 bytes.
    const auto bytes = static_cast<std::size_t>(image.getSize().x) * image.getSize().y * 4;
    // The sizes are compared first, because the byte comparison assumes that both buffers are
    // equally long.
    if (reread.getSize() != image.getSize()
        || !std::equal(image.getPixelsPtr(), image.getPixelsPtr() + bytes, reread.getPixelsPtr()))
    {
        error = "the game reads " + Quoted(target) + " back differently from what was written";
        return false;
    }
#endif
    if (previewDir.empty())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(previewDir, ec);
    // The preview takes its name from the packed file without the folder: "res/Ship.dat" becomes
    // "Ship.png". Two packed files with the same stem would overwrite each other here.
    return WritePng(previewDir / (target.stem().string() + ".png"), image, error);
}

bool AssetGenerator::WritePng(const std::filesystem::path& target, const sf::Image& image, std::string& error) const
{
    if (!image.saveToFile(target.string()))
    {
        error = "cannot save the picture " + Quoted(target);
        return false;
    }
    return true;
}

bool AssetGenerator::WriteSound(const std::filesystem::path& target, const std::vector<sf::Int16>& samples,
                                unsigned channelCount, std::string& error) const
{
    sf::OutputSoundFile file;
    // SFML chooses the encoder from the file extension, so the names in the job table decide
    // between WAV and OGG.
    if (!file.openFromFile(target.string(), kSampleRate, channelCount))
    {
        error = "cannot open the sound file " + Quoted(target) + " for writing";
        return false;
    }
    // The count covers the samples of all channels together, so one second of stereo is 88200.
    file.write(samples.data(), samples.size());
    return true;
}
