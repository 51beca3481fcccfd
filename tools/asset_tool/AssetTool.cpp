/*
 * Runs a command line tool that converts pictures and sounds to and from packed files, describes
 * packed files and checks modifier files. Run picks the command; Convert then chooses one of four
 * helpers from the two file extensions, while Info chooses a description by option or guess.
 * Failures are thrown where they are found, and Run turns them into one line on err and an exit
 * code. The game's packed readers give an empty result on failure, so AssetToolPackedInfo and
 * AssetToolSfmlMessages supply the reason. Warnings go to err as well but leave the exit code
 * alone.
 */
#include "AssetTool.hpp"

#include "AssetToolError.hpp"
#include "AssetToolModCheck.hpp"
#include "AssetToolPackedInfo.hpp"
#include "AssetToolPictureAlpha.hpp"
#include "AssetToolSfmlMessages.hpp"
#include "PackedWriter.hpp"

#include "assets/PackedFiles.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr const char* kProgram = "zarkovia-asset";

// What a file is, by its extension (any letter case).
enum class Format
{
    Packed,
    Picture,
    Sound,
    Unknown
};

// Pictures SFML reads, and the ones it writes.
const char* const kPictureInputs[] = {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif", ".psd", ".hdr", ".pic"};
// Shorter than the input list: .gif to .dat is allowed, while .dat to .gif is a usage error, found
// before any file is opened.
const char* const kPictureOutputs[] = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};
// Sounds SFML reads; it writes WAV.
const char* const kSoundInputs[] = {".wav", ".ogg", ".flac"};

// Takes the last extension with its dot, so "ship.old.PNG" gives ".png". A name without one gives
// an empty string, which matches no format. The lambda takes an unsigned char because std::tolower
// is undefined for most negative values.
std::string Extension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Taking the array by reference keeps its length N, so std::begin and std::end work and the lists
// need no end marker.
template <std::size_t N>
bool OneOf(const std::string& extension, const char* const (&list)[N])
{
    return std::any_of(std::begin(list), std::end(list), [&](const char* item) { return extension == item; });
}

// Judges by the name alone; whether the content fits shows when a reader opens the file.
Format InputFormat(const std::string& path)
{
    const std::string extension = Extension(path);
    if (extension == ".dat")
        return Format::Packed;
    if (OneOf(extension, kPictureInputs))
        return Format::Picture;
    if (OneOf(extension, kSoundInputs))
        return Format::Sound;
    return Format::Unknown;
}

// Differs from InputFormat because more can be read than written: .ogg is a Sound as input and
// Unknown as output.
Format OutputFormat(const std::string& path)
{
    const std::string extension = Extension(path);
    if (extension == ".dat")
        return Format::Packed;
    if (OneOf(extension, kPictureOutputs))
        return Format::Picture;
    if (extension == ".wav")
        return Format::Sound;
    return Format::Unknown;
}

// Returns the error for the caller to throw, so the end of the path is visible at each call. Run
// adds the hint about --help for this kind.
AssetToolError Usage(const std::string& what)
{
    return AssetToolError(AssetToolError::kUsage, what);
}

// Also used when an output file cannot be written: file is whichever name the message is about,
// and the exit code is the same.
AssetToolError BadInput(const std::string& file, const std::string& what)
{
    return AssetToolError(AssetToolError::kBadInput, file + ": " + what);
}

// The input must be a readable regular file before SFML gets it, so the
// message can say which of those it is not.
void RequireFile(const std::string& path)
{
    // Examine throws the right message for a missing or unreadable file.
    (void)AssetToolPackedInfo::Examine(path);
}

// 0 gives "0 pixels" and 1 gives "1 pixel". The s is simply added at the end, so the noun has to
// come last in the unit, as in "extra byte".
std::string Plural(std::uint64_t count, const std::string& unit)
{
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

std::string Channels(unsigned count)
{
    if (count == 1)
        return "1 (mono)";
    if (count == 2)
        return "2 (stereo)";
    return std::to_string(count);
}

std::string Seconds(double seconds)
{
    // Sound effects last fractions of a second: those in milliseconds.
    std::ostringstream text;
    // From one second up three decimals are printed, below it three significant digits: 1.5 gives
    // "1.500 s" and 0.0345 gives "34.5 ms". Exactly 0 takes the first form.
    if (seconds >= 1.0 || seconds == 0.0)
        text << std::fixed << std::setprecision(3) << seconds << " s";
    else
        text << std::setprecision(3) << seconds * 1000.0 << " ms";
    return text.str();
}

// Leaves out the brackets when there is no reason to show.
std::string WithReason(const std::string& what, const std::string& reason)
{
    return reason.empty() ? what : what + " (" + reason + ")";
}

// Why the game's reader gives no picture for a file with this header.
std::string NoPictureReason(const AssetToolPackedInfo& info)
{
    const std::string size = std::to_string(info.Width()) + " x " + std::to_string(info.Height());
    // Comes first because a header cut short can leave a side at 0, and the next test would then
    // blame a number the file does not hold.
    if (!info.HeaderComplete() && (info.Width() == 0 || info.Height() == 0))
        return "shorter than the 8-byte header";
    if (info.Width() == 0 || info.Height() == 0)
        return "its header says " + size + " pixels: a picture needs a width and a height";
    if (info.Width() > Vexa::kMaxPackedImageSide || info.Height() > Vexa::kMaxPackedImageSide)
        return "its header says " + size + " pixels: the game reads no side over " +
               std::to_string(Vexa::kMaxPackedImageSide);
    // Reached when each side is within the limit by itself, so the message speaks of the size as a
    // whole.
    return "its header says " + size + " pixels, more than the game reads from a packed picture";
}

// Why the game's reader gives no sound for a file with this header.
std::string NoSoundReason(const AssetToolPackedInfo& info, const std::string& libraryReason)
{
    // Each test assumes that the ones before it passed, so the first cause found is the one named.
    // The library's own reason is added when the header's numbers explain nothing.
    if (!info.HeaderComplete())
        return "shorter than the 8-byte header";
    if (info.SampleCount() == 0)
        return "no samples after the header";
    if (info.SampleRate() == 0)
        return "its header says a sample rate of 0";
    if (info.ChannelCount() == 0)
        return "its header says 0 channels";
    return WithReason("the game reads no sound from " + Plural(info.SampleCount(), "sample") + " at " +
                          std::to_string(info.SampleRate()) + " Hz with " + Plural(info.ChannelCount(), "channel"),
                      libraryReason);
}

// Counts pixels whose fourth byte, the alpha, is not 255. SFML gives a null pointer for an empty
// image, and the test for it ends the loop at once. The product of the sides is widened to
// std::size_t before it is formed, so it is not cut to 32 bits on a 64-bit system.
std::uint64_t TranslucentPixels(const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    const sf::Uint8* pixels = image.getPixelsPtr();
    std::uint64_t count = 0;
    for (std::size_t i = 0; pixels != nullptr && i < std::size_t{size.x} * size.y; ++i)
        count += pixels[i * 4 + 3] != 255 ? 1 : 0;
    return count;
}

// Sizes are compared first because 2 x 8 and 4 x 4 pixels take the same number of bytes. Two empty
// images count as equal without reaching memcmp, whose pointers must not be null.
bool SamePixels(const sf::Image& a, const sf::Image& b)
{
    if (a.getSize() != b.getSize())
        return false;
    const std::size_t bytes = std::size_t{a.getSize().x} * a.getSize().y * 4;
    return bytes == 0 || std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), bytes) == 0;
}

// The error_code overload reports a file system error without throwing, so a failed clean-up
// cannot replace the message the caller is about to throw.
void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The extensions and exit codes are written out by hand, so a change to the lists above or to
// AssetToolError's codes has to be repeated here.
const char* const kHelp = R"(zarkovia-asset: convert pictures and sounds to and from ZARKOVIA's packed .dat
formats, describe packed files, and check ship modifier files.

Usage:
  zarkovia-asset convert IN OUT
      Packs or unpacks; the file extensions say which (any letter case):
        picture -> packed picture   IN .png .jpg .jpeg .bmp .tga (.gif .psd .hdr .pic), OUT .dat
        packed picture -> picture   IN .dat, OUT .png .tga .bmp .jpg .jpeg
        sound -> packed sound       IN .wav (.ogg .flac), OUT .dat
        packed sound -> sound       IN .dat, OUT .wav (16-bit PCM)
      A packed file written here is read back through the game's own reader
      before the tool says it is done. PNG and TGA keep every pixel, so
      .dat -> .png -> .dat gives the same bytes, and so does .dat -> .wav -> .dat.
      BMP and JPEG keep no transparency and JPEG is lossy: the tool warns.
      Packing a picture that has no alpha channel (JPEG, 24-bit BMP, PNG
      without alpha) warns too: every pixel of the packed picture is opaque.
      Unpacking a truncated packed picture gives what the game shows (missing
      pixels transparent black) and a warning.

  zarkovia-asset info [--image | --sound] FILE.dat
      What a packed file holds (picture: width, height, expected size; sound:
      sample rate, channels, samples, duration) and whether its size matches
      its header. Packed files have no magic number: without --image or
      --sound the kind is guessed from the header and the output says so.

  zarkovia-asset check-mod FILE
      What the game reads from a ship modifier file (normally
      Resources/Data/playerData.vexamod), line by line: the value of each of
      lines 1 to 4, "ignored" for the lines after them, and what is wrong.

  zarkovia-asset --help
      This text.

Exit codes:
  0  done: converted; info found the file complete (or with harmless extra
     bytes or an odd trailing byte); check-mod found the game uses the file
  1  bad input file: missing, unreadable, not a picture or sound, a packed file
     the game cannot read or that is truncated, a modifier file the game
     replaces by its defaults; or the output file cannot be written
  2  usage error: unknown command or option, wrong number of arguments, an
     extension the command does not handle

Errors are one line on stderr naming the file and what is wrong.
)";

} // namespace

// The streams are not copied, so both must outlive the tool.
AssetTool::AssetTool(std::ostream& out, std::ostream& err)
    : out(out)
    , err(err)
{
}

std::string AssetTool::Help()
{
    return kHelp;
}

// Returns the exit code: what the command returns, the code inside an AssetToolError, or kBadInput
// for other standard exceptions such as a failed allocation.
int AssetTool::Run(const std::vector<std::string>& args)
{
    try
    {
        if (args.empty())
            throw Usage("no command given");
        // Help wins wherever it stands, so "convert a.png --help" prints the text and returns 0
        // even though convert would refuse these arguments.
        if (std::find_if(args.begin(), args.end(), [](const std::string& arg) {
                return arg == "--help" || arg == "-h";
            }) != args.end())
        {
            out << Help();
            return 0;
        }
        const std::string& command = args.front();
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == "convert")
            return Convert(rest);
        if (command == "info")
            return Info(rest);
        if (command == "check-mod")
            return CheckMod(rest);
        throw Usage("unknown command \"" + command + "\"");
    }
    catch (const AssetToolError& error)
    {
        err << kProgram << ": " << error.what();
        if (error.ExitCode() == AssetToolError::kUsage)
            err << "; see " << kProgram << " --help";
        err << "\n";
        return error.ExitCode();
    }
    catch (const std::exception& error)
    {
        err << kProgram << ": " << error.what() << "\n";
        return AssetToolError::kBadInput;
    }
}

int AssetTool::Convert(const std::vector<std::string>& args)
{
    // Anything that starts with a dash counts as an option, so a file called "-a.png" has to be
    // given as "./-a.png".
    for (const std::string& arg : args)
        if (arg.rfind("-", 0) == 0)
            throw Usage("convert takes no option \"" + arg + "\"");
    if (args.size() != 2)
        throw Usage("convert needs IN and OUT, got " + Plural(args.size(), "argument"));
    const std::string& input = args[0];
    const std::string& output = args[1];

    const Format from = InputFormat(input);
    const Format to = OutputFormat(output);
    // Tested first, since the later branch for a packed input would otherwise complain about the
    // output's extension.
    if (from == Format::Packed && to == Format::Packed)
        throw Usage("convert needs one file that is not .dat");
    // The four valid pairs come first: a.gif to b.dat goes to PackImage, a.dat to b.wav to
    // UnpackSound. What is left has one .dat with an unfit partner, or no .dat at all, and each
    // case gets its own message. For example, a.png to b.wav ends in the last branch.
    if (from == Format::Packed && to == Format::Picture)
        UnpackImage(input, output);
    else if (from == Format::Packed && to == Format::Sound)
        UnpackSound(input, output);
    else if (from == Format::Picture && to == Format::Packed)
        PackImage(input, output);
    else if (from == Format::Sound && to == Format::Packed)
        PackSound(input, output);
    else if (from == Format::Packed)
        throw Usage("cannot unpack into \"" + output + "\": packed pictures become .png, .tga, .bmp or .jpg, " +
                    "packed sounds .wav");
    else if (to == Format::Packed)
        throw Usage("cannot pack \"" + input + "\": the tool packs pictures (.png .jpg .bmp .tga ...) and " +
                    "sounds (.wav .ogg .flac)");
    else
        throw Usage("convert needs a .dat file as IN or OUT");
    return 0;
}

// Writes first and checks afterwards: the game's reader opens the result, and a file that does not
// come back with the same pixels is deleted and reported as bad input.
void AssetTool::PackImage(const std::string& input, const std::string& output)
{
    RequireFile(input);
    sf::Image image;
    {
        // Must exist before the load so that Reason() can give what SFML said about it. The throw
        // sits in the same block because it still needs the object.
        AssetToolSfmlMessages messages;
        if (!image.loadFromFile(input))
            throw BadInput(input, WithReason("not a picture the tool can read", messages.Reason()));
    }
    std::string error;
    // The error is thrown as the writer left it, without the file name that BadInput would put in
    // front.
    if (!PackedWriter::WriteImage(output, image, error))
        throw AssetToolError(AssetToolError::kBadInput, error);

    // Only a file the game reads back as this very picture is worth keeping.
    const sf::Image back = Vexa::ReadPackedImage(output);
    if (!SamePixels(back, image))
    {
        RemoveQuietly(output);
        const sf::Vector2u size = image.getSize();
        throw BadInput(input, std::to_string(size.x) + " x " + std::to_string(size.y) +
                                  " pixels is more than the game reads from a packed picture (at most " +
                                  std::to_string(Vexa::kMaxPackedImageSide) + " a side); nothing written");
    }
    const sf::Vector2u size = image.getSize();
    // Comes after the check, so a picture that was refused does not get this warning too. A value
    // in kind means that the source has no alpha channel.
    if (const std::optional<std::string> kind = AssetToolPictureAlpha::OpaqueKindOfFile(input))
        Warn(input, "no alpha channel (" + *kind + "), so every pixel of " + output +
                        " is opaque and the game draws the picture's background too; " +
                        "keep the transparency in a PNG or TGA");
    // The size is the 8-byte header plus four bytes per pixel: 2 x 3 pixels make 32 bytes. The
    // product is formed in 64 bits.
    out << "wrote " << output << ": packed picture, " << size.x << " x " << size.y << " pixels, "
        << 8 + std::uint64_t{size.x} * size.y * 4 << " bytes\n";
}

void AssetTool::UnpackImage(const std::string& input, const std::string& output)
{
    // Goes first because it throws for a missing or unreadable file, and its numbers later explain
    // what an empty or partly filled image does not.
    const AssetToolPackedInfo info = AssetToolPackedInfo::Examine(input);
    const sf::Image image = Vexa::ReadPackedImage(input);
    if (image.getSize().x == 0 || image.getSize().y == 0)
        throw BadInput(input, "no picture: " + NoPictureReason(info));
    // A truncated file is still converted and the exit code stays 0, while DescribeImage returns
    // kBadInput for the same file.
    if (info.MissingPixels() > 0)
        Warn(input, "truncated: " + Plural(info.MissingPixels(), "pixel") +
                        " missing, written as the game shows them (transparent black)");
    if (info.ExtraBytes() > 0)
        Warn(input, Plural(info.ExtraBytes(), "extra byte") + " after the pixels ignored, as the game does");

    const std::string extension = Extension(output);
    const std::uint64_t translucent = TranslucentPixels(image);
    // The format warnings are given before saving, so they appear even when the write then fails.
    // The count was taken from the image in memory, as the saved file no longer shows which pixels
    // were translucent.
    if (extension == ".bmp" && translucent > 0)
        Warn(output, "BMP keeps no transparency: " + Plural(translucent, "pixel") +
                         " that are not opaque come out blended onto magenta; use .png or .tga to keep them");
    if (extension == ".jpg" || extension == ".jpeg")
        Warn(output, std::string("JPEG is lossy, so packing it back will not give the same pixels") +
                         (translucent > 0 ? "; it keeps no transparency (" + Plural(translucent, "pixel") +
                                                " are not opaque)"
                                          : "") +
                         "; use .png or .tga to keep them");

    AssetToolSfmlMessages messages;
    // The message names the output here, since the input has been read without trouble by now.
    if (!image.saveToFile(output))
        throw BadInput(output, WithReason("cannot write it", messages.Reason()));
    out << "wrote " << output << ": " << image.getSize().x << " x " << image.getSize().y << " pixels from "
        << input << "\n";
}

// Loads the whole sound as 16-bit samples, packs it and reads it back, much as PackImage does. The
// comparison covers the sample count, rate and channels, not the sample values.
void AssetTool::PackSound(const std::string& input, const std::string& output)
{
    RequireFile(input);
    sf::InputSoundFile file;
    std::vector<sf::Int16> samples;
    {
        AssetToolSfmlMessages messages;
        if (!file.openFromFile(input))
            throw BadInput(input, WithReason("not a sound the tool can read", messages.Reason()));
        // getSampleCount is what the file announces, while read returns how many samples it
        // delivered. The second resize drops the rest, so a sound cut short is not packed with a
        // tail of zeros.
        samples.resize(static_cast<std::size_t>(file.getSampleCount()));
        samples.resize(static_cast<std::size_t>(file.read(samples.data(), samples.size())));
    }
    // Also catches a file that opens but decodes to nothing.
    if (samples.empty())
        throw BadInput(input, "holds no samples");
    const unsigned rate = file.getSampleRate();
    const unsigned channels = file.getChannelCount();

    std::string error;
    if (!PackedWriter::WriteSound(output, samples, rate, channels, error))
        throw AssetToolError(AssetToolError::kBadInput, error);

    // Read back as the game will: it must get every sample at the same rate.
    AssetToolSfmlMessages messages;
    // messages has to be in place before this call, because a refusal shows as an empty buffer
    // that carries no reason of its own.
    const sf::SoundBuffer back = Vexa::ReadPackedSound(output);
    if (back.getSampleCount() != samples.size() || back.getSampleRate() != rate || back.getChannelCount() != channels)
    {
        RemoveQuietly(output);
        throw BadInput(input, WithReason("the game would not read it back from a packed file (" +
                                             Plural(samples.size(), "sample") + ", " + std::to_string(rate) +
                                             " Hz, " + Plural(channels, "channel") + "); nothing written",
                                         messages.Reason()));
    }
    // Samples are counted over all channels, so 88200 of them at 44100 Hz in stereo last 1 second.
    // The cast to double comes before the divisions, which would otherwise drop the fraction.
    out << "wrote " << output << ": packed sound, " << rate << " Hz, " << Plural(channels, "channel") << ", "
        << Plural(samples.size(), "sample") << ", " << Seconds(static_cast<double>(samples.size()) / channels / rate)
        << "\n";
}

void AssetTool::UnpackSound(const std::string& input, const std::string& output)
{
    const AssetToolPackedInfo info = AssetToolPackedInfo::Examine(input);
    // A frame holds one sample per channel, so 5 samples in stereo leave half a frame. This is
    // tested before reading so that the message names the cause. The test for 0 channels guards
    // the remainder; such a file goes on to the reader.
    if (info.HeaderComplete() && info.ChannelCount() > 0 && info.SampleCount() % info.ChannelCount() != 0)
        throw BadInput(input, "no sound: incomplete last frame (" + Plural(info.SampleCount(), "sample") + " for " +
                                  Plural(info.ChannelCount(), "channel") + ")");
    sf::SoundBuffer buffer;
    {
        AssetToolSfmlMessages messages;
        buffer = Vexa::ReadPackedSound(input);
        // An empty buffer means the file was refused. The throw stays in this block, where
        // messages can still be asked.
        if (buffer.getSampleCount() == 0)
            throw BadInput(input, "no sound: " + NoSoundReason(info, messages.Reason()));
    }
    if (info.HasOddByte())
        Warn(input, "odd trailing byte ignored, as the game does");

    // A new object for the write, so that a reason given below belongs to the output and not to
    // the reading above.
    AssetToolSfmlMessages messages;
    sf::OutputSoundFile file;
    if (!file.openFromFile(output, buffer.getSampleRate(), buffer.getChannelCount()))
        throw BadInput(output, WithReason("cannot write it", messages.Reason()));
    file.write(buffer.getSamples(), buffer.getSampleCount());
    out << "wrote " << output << ": " << buffer.getSampleRate() << " Hz, "
        << Plural(buffer.getChannelCount(), "channel") << ", " << Plural(buffer.getSampleCount(), "sample")
        << " from " << input << "\n";
}

// Options and the file may come in any order. The kind is taken from the option or guessed from
// the header, and the first line of the report says which.
int AssetTool::Info(const std::vector<std::string>& args)
{
    std::optional<AssetToolPackedInfo::Kind> asked;
    std::vector<std::string> files;
    for (const std::string& arg : args)
    {
        std::optional<AssetToolPackedInfo::Kind> kind;
        if (arg == "--image")
            kind = AssetToolPackedInfo::Kind::Image;
        else if (arg == "--sound")
            kind = AssetToolPackedInfo::Kind::Sound;
        else if (arg.rfind("-", 0) == 0)
            throw Usage("info takes --image or --sound, not \"" + arg + "\"");
        else
            files.push_back(arg);
        // Repeating the same option is fine; asking for both kinds is not.
        if (kind && asked && *asked != *kind)
            throw Usage("info takes --image or --sound, not both");
        if (kind)
            asked = kind;
    }
    if (files.size() != 1)
        throw Usage("info needs one FILE.dat, got " + Plural(files.size(), "file"));
    const std::string& path = files.front();

    const AssetToolPackedInfo info = AssetToolPackedInfo::Examine(path);
    std::optional<AssetToolPackedInfo::Kind> kind = asked;
    std::string how = "as asked";
    if (!kind)
    {
        std::string reason;
        // reason is used either way: to say why no kind could be chosen, or to justify the guess
        // in the report.
        kind = info.GuessKind(reason);
        if (!kind)
            throw BadInput(path, "cannot tell a packed picture from a packed sound: " + reason +
                                     "; say --image or --sound");
        // Names the option for the opposite kind, so the user can correct a wrong guess.
        how = "guessed: " + reason + "; say " + (*kind == AssetToolPackedInfo::Kind::Image ? "--sound" : "--image") +
              " to read it as the other kind";
    }
    if (*kind == AssetToolPackedInfo::Kind::Image)
    {
        out << path << ": packed picture (" << how << ")\n";
        return DescribeImage(path, info);
    }
    out << path << ": packed sound (" << how << ")\n";
    return DescribeSound(path, info);
}

// Prints the header's numbers before trying to read, so they are there for a broken file too. A
// bad picture is returned as kBadInput instead of thrown, because the finding belongs in the
// report on out.
int AssetTool::DescribeImage(const std::string& path, const AssetToolPackedInfo& info)
{
    out << "  width:          " << Plural(info.Width(), "pixel") << "\n"
        << "  height:         " << Plural(info.Height(), "pixel") << "\n"
        << "  expected size:  " << info.ExpectedImageSize() << " bytes (8 + " << info.Width() << " x "
        << info.Height() << " x 4)\n"
        << "  file size:      " << info.FileSize() << " bytes\n";

    const sf::Image image = Vexa::ReadPackedImage(path);
    std::string status;
    int code = 0;
    // The tests go from worst to mildest. No picture and missing pixels give kBadInput; extra
    // bytes are harmless and keep 0.
    if (image.getSize().x == 0 || image.getSize().y == 0)
    {
        status = "no picture: " + NoPictureReason(info);
        code = AssetToolError::kBadInput;
    }
    else if (info.MissingPixels() > 0)
    {
        status = "truncated: " + Plural(info.MissingPixels(), "pixel") +
                 " missing (the game shows them transparent black)";
        code = AssetToolError::kBadInput;
    }
    else if (info.ExtraBytes() > 0)
        status = Plural(info.ExtraBytes(), "extra byte") + " ignored (the game reads the picture and no further)";
    else
        status = "complete";
    out << "  status:         " << status << "\n";
    return code;
}

// Follows the plan of DescribeImage. Rate and channels are printed even when they are 0, so the
// lines that divide by them are guarded.
int AssetTool::DescribeSound(const std::string& path, const AssetToolPackedInfo& info)
{
    const std::uint64_t samples = info.SampleCount();
    const std::uint32_t channels = info.ChannelCount();
    const std::uint32_t rate = info.SampleRate();
    out << "  sample rate:    " << rate << " Hz\n"
        << "  channels:       " << Channels(channels) << "\n"
        << "  samples:        " << samples;
    // The division rounds down: 7 samples in stereo print as 3 per channel, and the status below
    // then reports a last frame with 1 of 2 samples.
    if (channels > 1)
        out << " (" << samples / channels << " per channel)";
    out << "\n";
    if (channels > 0 && rate > 0)
        out << "  duration:       " << Seconds(static_cast<double>(samples) / channels / rate) << "\n";
    out << "  file size:      " << info.FileSize() << " bytes";
    // The sum is shown when there is a full header to count: 10 samples and an odd byte give 8 +
    // 10 x 2 + 1, which is 29 bytes.
    if (info.HeaderComplete())
        out << " (8 + " << samples << " x 2" << (info.HasOddByte() ? " + 1" : "") << ")";
    out << "\n";

    AssetToolSfmlMessages messages;
    const sf::SoundBuffer buffer = Vexa::ReadPackedSound(path);
    // Fetched once after the read and used by three of the branches below; empty means that the
    // library raised no objection.
    const std::string complaint = messages.Reason();
    // The partial frame is tested first, because such a file can also leave the buffer empty and
    // the general message would then hide the cause. An odd trailing byte comes last and keeps the
    // exit code at 0.
    std::string status;
    int code = 0;
    // A frame is one sample per channel; the audio library refuses a partial one.
    if (channels > 0 && samples % channels != 0)
    {
        status = WithReason("incomplete last frame: it holds " + std::to_string(samples % channels) + " of " +
                                std::to_string(channels) + " samples",
                            complaint.empty() ? "" : "the audio library refuses it: " + complaint);
        code = AssetToolError::kBadInput;
    }
    else if (buffer.getSampleCount() == 0)
    {
        status = "no sound: " + NoSoundReason(info, complaint);
        code = AssetToolError::kBadInput;
    }
    else if (!complaint.empty())
    {
        // Samples did arrive here, yet the library complained, so the file still counts as bad.
        status = "the audio library refuses it: " + complaint;
        code = AssetToolError::kBadInput;
    }
    else if (info.HasOddByte())
        status = "odd trailing byte ignored (it belongs to no sample)";
    else
        status = "complete";
    out << "  status:         " << status << "\n";
    return code;
}

int AssetTool::CheckMod(const std::vector<std::string>& args)
{
    for (const std::string& arg : args)
        if (arg.rfind("-", 0) == 0)
            throw Usage("check-mod takes no option \"" + arg + "\"");
    if (args.size() != 1)
        throw Usage("check-mod needs one FILE, got " + Plural(args.size(), "argument"));
    // Report writes its findings to out, and what it returns becomes the exit code.
    return AssetToolModCheck(args.front()).Report(out);
}

// Goes to err, so out keeps just the results, and changes no exit code. The conversion helpers
// call it when the result is usable but differs from what the user may expect.
void AssetTool::Warn(const std::string& file, const std::string& what)
{
    err << kProgram << ": warning: " << file << ": " << what << "\n";
}
