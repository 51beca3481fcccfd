// zarkovia_icons PICTURE.dat OUTPUT-DIR NAME SIZE...
// Writes OUTPUT-DIR/<SIZE>x<SIZE>/apps/NAME.png for every SIZE, a hicolor
// icon theme tree made from the game's packed ship picture.

#include "IconScaler.hpp"
#include "assets/PackedFiles.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

// Stops at the first failure with a message and a failing exit code; icons written before that
// stay on disk.
int main(int argc, char** argv)
{
    // The program's own name counts as one, so 5 means the three fixed arguments and at least one
    // size.
    if (argc < 5) {
        std::cerr << "usage: zarkovia_icons PICTURE.dat OUTPUT-DIR NAME SIZE...\n";
        return EXIT_FAILURE;
    }
    const std::string picturePath = argv[1];
    const std::filesystem::path outputDir = argv[2];
    const std::string name = argv[3];

    const sf::Image picture = Vexa::ReadPackedImage(picturePath);
    if (picture.getSize().x == 0 || picture.getSize().y == 0) {
        std::cerr << "zarkovia_icons: no picture in \"" << picturePath << "\"\n";
        return EXIT_FAILURE;
    }

    const IconScaler scaler(picture);
    for (int i = 4; i < argc; ++i) {
        // Text that does not start with a number gives 0 and is refused along with zero and
        // negative sizes, which also makes the later cast to unsigned safe to rely on.
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::cerr << "zarkovia_icons: \"" << argv[i] << "\" is not an icon size\n";
            return EXIT_FAILURE;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = outputDir / (side + "x" + side) / "apps";
        // With an error code the call reports failure here instead of throwing; the check below
        // then skips rendering.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::filesystem::path file = folder / (name + ".png");
        if (error || !scaler.Render(static_cast<unsigned int>(size)).saveToFile(file.string())) {
            std::cerr << "zarkovia_icons: could not write \"" << file.string() << "\"\n";
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
