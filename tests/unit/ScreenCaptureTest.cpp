#include "CapturedLog.hpp"
#include "StrictJpeg.h"
#include "TempDir.hpp"

#include "capture/CaptureWorker.hpp"
#include "capture/ScreenCapture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>

using Vexa::CaptureFiles;
using Vexa::CaptureWorker;
using Vexa::Frame;
using Vexa::ScreenCapture;

namespace {

// The game's captures in a folder of the test's own, with a gate the test
// opens: until then, the worker waits before it writes a picture, so the
// presses pile up as they do behind a slow disk.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path / "Resources/Capture");
        cwd = std::make_unique<WorkingDirectory>(dir.path);
    }

    CaptureFiles GatedFiles()
    {
        CaptureFiles files = CaptureFiles::Disk();
        files.writeNew = [this, write = files.writeNew](const std::string& name, const std::string& bytes,
                                                        std::string& reason) {
            gate.wait();
            return write(name, bytes, reason);
        };
        return files;
    }
    void OpenGate() { opener.set_value(); }

    static Frame Flat(sf::Color colour)
    {
        Frame frame;
        frame.Resize(64, 48);
        for (unsigned y = 0; y < frame.Height(); ++y)
            for (unsigned x = 0; x < frame.Width(); ++x)
                frame.SetPixel(x, y, colour);
        return frame;
    }

    // The colour in the middle of capture `number`, read strictly; black
    // when there is no whole capture of that number.
    sf::Color CaptureColour(int number) const
    {
        std::ifstream in(dir.path / ("Resources/Capture/Capture" + std::to_string(number) + ".jpg"), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        unsigned width = 0;
        unsigned height = 0;
        unsigned char* rgb = nullptr;
        char message[STRICT_JPEG_MESSAGE_LENGTH];
        if (!StrictJpegDecode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &width, &height,
                              &rgb, message))
            return sf::Color::Black;
        const unsigned char* middle = rgb + (24 * width + 32) * 3;
        const sf::Color colour(middle[0], middle[1], middle[2]);
        std::free(rgb);
        return colour;
    }

    std::size_t FilesInFolder() const
    {
        const auto entries = std::filesystem::directory_iterator(dir.path / "Resources/Capture");
        return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
    }

    TempDir dir;
    std::unique_ptr<WorkingDirectory> cwd;
    CapturedLog captured;
    std::promise<void> opener;
    std::shared_future<void> gate = opener.get_future().share();
};

bool Near(sf::Color a, sf::Color b)
{
    return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
}

TEST_F(ScreenCaptureTest, PressesBecomeCapturesInPressOrderAndTheBoundRefusesOneWithAWarning)
{
    const sf::Color colours[] = {sf::Color(200, 30, 30), sf::Color(30, 200, 30), sf::Color(30, 30, 200),
                                 sf::Color(200, 200, 30), sf::Color(200, 30, 200)};
    static_assert(std::size(colours) == CaptureWorker::kMostInHand + 1);
    ScreenCapture capture(GatedFiles());
    capture.NewGame();
    for (std::size_t press = 0; press < CaptureWorker::kMostInHand; ++press)
        EXPECT_TRUE(capture.Capture(Flat(colours[press]))) << "press " << press;
    const std::string busy = "warning Could not save the screen capture: the last 4 are still being written; "
                             "this one is left out\n";
    EXPECT_FALSE(capture.Capture(Flat(colours[CaptureWorker::kMostInHand]))) << "one more than the bound";
    EXPECT_EQ(captured.Take(), busy);
    // C held down: every repeat asks again, and the console hears of it once.
    for (int repeat = 0; repeat < 25; ++repeat)
        EXPECT_FALSE(capture.Capture(Flat(colours[0]))) << "repeat " << repeat;
    EXPECT_EQ(captured.Take(), "");

    OpenGate();
    capture.Finish();
    for (std::size_t press = 0; press < CaptureWorker::kMostInHand; ++press)
        EXPECT_TRUE(Near(CaptureColour(static_cast<int>(press)), colours[press])) << "Capture" << press;
    EXPECT_EQ(FilesInFolder(), CaptureWorker::kMostInHand) << "the ones left out are not written, nothing else is";

    EXPECT_TRUE(capture.Capture(Flat(colours[4]))) << "room again once the worker is done";
    capture.Finish();
    EXPECT_TRUE(Near(CaptureColour(4), colours[4]));
    EXPECT_EQ(captured.Take(), "");
}

TEST_F(ScreenCaptureTest, ARunOfRefusalsWarnsOnceAndTheNextRunWarnsAgain)
{
    const std::string busy = "warning Could not save the screen capture: the last 4 are still being written; "
                             "this one is left out\n";
    std::promise<void> secondOpener;
    std::shared_future<void> secondGate = secondOpener.get_future().share();
    int written = 0;
    CaptureFiles files = CaptureFiles::Disk();
    // The first four wait for the first gate, the next four for the second.
    files.writeNew = [&, write = files.writeNew](const std::string& name, const std::string& bytes,
                                                 std::string& reason) {
        (written++ < 4 ? gate : secondGate).wait();
        return write(name, bytes, reason);
    };
    ScreenCapture capture(std::move(files));
    capture.NewGame();
    for (std::size_t press = 0; press < CaptureWorker::kMostInHand; ++press)
        capture.Capture(Flat(sf::Color::Red));
    capture.Capture(Flat(sf::Color::Red));
    capture.Capture(Flat(sf::Color::Red));
    EXPECT_EQ(captured.Take(), busy) << "the first run of refusals";

    OpenGate();
    capture.Finish();
    for (std::size_t press = 0; press < CaptureWorker::kMostInHand; ++press)
        EXPECT_TRUE(capture.Capture(Flat(sf::Color::Green))) << "taken again: the run is over";
    EXPECT_FALSE(capture.Capture(Flat(sf::Color::Green)));
    EXPECT_EQ(captured.Take(), busy) << "a new run of refusals warns again";
    secondOpener.set_value();
    capture.Finish();
}

TEST_F(ScreenCaptureTest, CapturesInHandAreWrittenWholeBeforeTheCaptureUnitGoes)
{
    {
        ScreenCapture capture(GatedFiles());
        capture.NewGame();
        capture.Capture(Flat(sf::Color::Red));
        capture.Capture(Flat(sf::Color::Green));
        OpenGate();
    }
    EXPECT_TRUE(Near(CaptureColour(0), sf::Color::Red));
    EXPECT_TRUE(Near(CaptureColour(1), sf::Color::Green));
    EXPECT_EQ(FilesInFolder(), 2u) << "nothing unfinished left behind";
}

TEST_F(ScreenCaptureTest, ANewGameNumbersFromTheFirstFreeNameAgain)
{
    OpenGate();
    ScreenCapture capture(GatedFiles());
    capture.NewGame();
    for (const sf::Color colour : {sf::Color::Red, sf::Color::Green, sf::Color::Blue})
        capture.Capture(Flat(colour));
    capture.Finish();
    std::filesystem::remove(dir.path / "Resources/Capture/Capture1.jpg");

    capture.Capture(Flat(sf::Color::White));
    capture.NewGame();
    capture.Capture(Flat(sf::Color::Yellow));
    capture.Finish();
    EXPECT_TRUE(Near(CaptureColour(3), sf::Color::White)) << "the first game counts on";
    EXPECT_TRUE(Near(CaptureColour(1), sf::Color::Yellow)) << "the next game starts from 0, 1 is free";
}

TEST_F(ScreenCaptureTest, APictureOfNoSizeIsRefusedWithAWarningAndLeavesNoFile)
{
    ScreenCapture capture;
    capture.NewGame();
    EXPECT_TRUE(capture.Capture(Frame())) << "taken in hand; the worker finds it has no size";
    capture.Finish();
    EXPECT_EQ(FilesInFolder(), 0u) << "no name, no unfinished file";
    const std::string warning = captured.Take();
    EXPECT_EQ(warning.rfind("warning Could not save the screen capture", 0), 0u) << warning;
    EXPECT_NE(warning.find("no size"), std::string::npos) << warning;
}

} // namespace
