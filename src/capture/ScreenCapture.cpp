#include "capture/ScreenCapture.hpp"

#include "capture/JpegEncoder.hpp"
#include "core/GameWindow.hpp"

#include <exception>
#include <string>
#include <utility>

namespace Vexa {

ScreenCapture::ScreenCapture(CaptureFiles files)
    : writer(std::move(files))
    , worker([this](const Frame& frame, std::uint32_t frameGame) { Write(frame, frameGame); })
{
}

ScreenCapture::~ScreenCapture()
{
    Finish();
}

void ScreenCapture::NewGame()
{
    ++game;
}

void ScreenCapture::Prepare(const GameWindow& window)
{
    // Without a thread to be had, the first press says so.
    worker.Prepare(window.getSize().x, window.getSize().y);
}

bool ScreenCapture::CaptureShownFrame(GameWindow& window)
{
    // A press beyond the bound costs no copy of the frame either.
    if (!worker.HasRoom())
        return WarnBusy();
    Frame frame = worker.SpareFrame();
    const std::string problem = window.ReadShownFrame(frame);
    if (!problem.empty()) {
        CaptureWriter::WarnNotTaken(problem);
        return false;
    }
    return Capture(std::move(frame));
}

bool ScreenCapture::Capture(Frame frame)
{
    if (!worker.HasRoom())
        return WarnBusy();
    if (worker.Submit(std::move(frame), game)) {
        refusing = false;
        return true;
    }
    CaptureWriter::WarnNotTaken("no thread could be started to write it");
    return false;
}

void ScreenCapture::Finish()
{
    worker.Finish();
}

void ScreenCapture::Write(const Frame& frame, std::uint32_t frameGame)
{
    if (frameGame != writerGame) {
        writer.Restart();
        writerGame = frameGame;
    }
    try {
        std::string error;
        const std::string jpeg = JpegEncoder::Encode(frame, error);
        if (jpeg.empty())
            CaptureWriter::WarnNotTaken(error);
        else
            writer.Save(jpeg);
    } catch (const std::exception& error) {
        // The worker's thread goes on with the next capture.
        CaptureWriter::WarnNotTaken(error.what());
    }
}

bool ScreenCapture::WarnBusy()
{
    // C held down asks again at every repeat of the key: the player hears of
    // the refusal once, until a capture is taken again.
    if (!refusing)
        CaptureWriter::WarnNotTaken("the last " + std::to_string(CaptureWorker::kMostInHand) +
                                    " are still being written; this one is left out");
    refusing = true;
    return false;
}

} // namespace Vexa
