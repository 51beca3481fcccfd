#include "NonRegularFile.hpp"
#include "TempDir.hpp"

#include "assets/PackedFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using Vexa::ReadPackedImage;
using Vexa::ReadPackedSound;

namespace {

TEST(PackedFilesRobust, SomethingOtherThanAFileReadsAsMissing)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path("folder.dat"));
    MakePipe(dir.Path("pipe.dat"));
    std::filesystem::create_symlink("/dev/zero", dir.Path("zeros.dat"));

    for (const char* name : {"folder.dat", "pipe.dat", "zeros.dat"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.Path(name);
        EXPECT_EQ(ReturnsPromptly(path, [&] { return ReadPackedImage(path); }).getSize(), sf::Vector2u(0, 0));
        EXPECT_EQ(ReturnsPromptly(path, [&] { return ReadPackedSound(path); }).getSampleCount(), 0u);
    }
}

TEST(PackedFilesRobust, SoundLongerThanTheLimitIsRefusedBeforeItIsRead)
{
    // A sparse file: its size claims the samples, the disk holds none of them.
    TempDir dir;
    const std::string path = dir.Write("long.dat", std::string("\x44\xAC\x00\x00\x01\x00\x00\x00", 8));
    std::filesystem::resize_file(path, 8 + 2 * (Vexa::kMaxPackedSoundSamples + 1));
    EXPECT_EQ(ReadPackedSound(path).getSampleCount(), 0u);

    std::filesystem::resize_file(path, 8 + 2 * 1000);
    EXPECT_EQ(ReadPackedSound(path).getSampleCount(), 1000u) << "a sound within the limit still loads";
}

} // namespace
