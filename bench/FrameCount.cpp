// The frame profile: draws one screen's frame and its bare frame FRAMES times
// each, after warm-up frames of each (llvmpipe builds some of its shader
// variants only on the second or third use), inside two functions that callgrind
// can be told to count alone. Instruction counts repeat run after run, where
// frame times move with the machine's load. bench/profile_frames.sh runs it.
// Usage: zarkovia_bench_frame_count SCREEN FRAMES
#include "FrameScreens.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

// Not inlined and not in a namespace, so callgrind finds them by these names.
__attribute__((noinline)) void CountedOurFrames(Bench::FrameScreens& screens, const std::string& screen, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        screens.DrawOurs(screen);
}

__attribute__((noinline)) void CountedBareFrames(Bench::FrameScreens& screens, const std::string& screen, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        screens.DrawBare(screen);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCREEN FRAMES\n", argv[0]);
        return 2;
    }
    const std::string screen = argv[1];
    const int frames = std::atoi(argv[2]);
    Bench::FrameScreens screens;
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        screens.DrawOurs(screen);
        screens.DrawBare(screen);
    }
    CountedOurFrames(screens, screen, frames);
    CountedBareFrames(screens, screen, frames);
    return 0;
}
