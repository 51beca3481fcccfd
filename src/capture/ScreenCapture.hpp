#pragma once

#include "capture/CaptureFiles.hpp"
#include "capture/CaptureWorker.hpp"
#include "capture/CaptureWriter.hpp"
#include "capture/Frame.hpp"

#include <cstdint>

namespace Vexa {

class GameWindow;

// The screen captures of one window: the frame the player sees when they
// ask for a capture is taken at once and handed to a worker, which encodes
// it as a JPEG and writes it beside the play; see CaptureWriter for where it
// goes. Captures keep the order they were asked for in. Whatever is still
// in hand when the game ends is written before it goes (Finish).
class ScreenCapture {
public:
    explicit ScreenCapture(CaptureFiles files = CaptureFiles::Disk());
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // The captures from now on belong to a new game, which numbers them
    // from 0 again (the next free name from there).
    void NewGame();
    // Has everything a capture of this window takes ready before the first
    // press: the worker's thread and a frame's memory, made ready beside the
    // play.
    void Prepare(const GameWindow& window);
    // Captures the frame the window shows; false, with one warning line,
    // when it cannot be taken (too many in hand, no frame to be had). Of a
    // run of captures refused for too many in hand, only the first warns.
    bool CaptureShownFrame(GameWindow& window);
    // Captures this frame.
    bool Capture(Frame frame);
    // Returns once every capture asked for is written, or has given its
    // warning. A capture asked for after it starts the worker again.
    void Finish();

private:
    void Write(const Frame& frame, std::uint32_t game);
    bool WarnBusy();

    // Used on the worker's thread only, and destroyed after it has ended.
    CaptureWriter writer;
    std::uint32_t writerGame = 0;
    std::uint32_t game = 0;
    // The last capture asked for was refused for too many in hand.
    bool refusing = false;
    CaptureWorker worker;
};

} // namespace Vexa
