#include "core/Letterbox.hpp"

#include <gtest/gtest.h>

#include <string>

using Vexa::Letterbox;

namespace {

const sf::Vector2u kLayout(1920, 1080);

std::string Name(sf::Vector2u window)
{
    return std::to_string(window.x) + "x" + std::to_string(window.y);
}

TEST(Letterbox, FitsTheWholeLayoutCentredOnEveryCommonScreen)
{
    // The largest scale at which all of the layout fits; the bands share
    // what is left over, the odd pixel going to the right or bottom band.
    struct Case {
        sf::Vector2u window;
        sf::IntRect area;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}, 1.0f},
        {{1366, 768}, {0, 0, 1365, 768}, 0.7111f},
        {{2560, 1440}, {0, 0, 2560, 1440}, 1.3333f},
        {{3840, 2160}, {0, 0, 3840, 2160}, 2.0f},
        {{1280, 1024}, {0, 152, 1280, 720}, 0.6667f},
        {{3440, 1440}, {440, 0, 2560, 1440}, 1.3333f},
        {{320, 180}, {0, 0, 320, 180}, 0.1667f},
    };
    for (const Case& c : cases) {
        const Letterbox box(c.window, kLayout);
        EXPECT_EQ(box.Area(), c.area) << Name(c.window);
        EXPECT_NEAR(box.Scale().x, c.scale, 1e-3f) << Name(c.window);
        EXPECT_NEAR(box.Scale().y, c.scale, 1e-3f) << Name(c.window);
        EXPECT_EQ(box.IsExact(), c.window == kLayout) << Name(c.window);
        const sf::FloatRect viewport = box.Viewport();
        EXPECT_NEAR(viewport.left * c.window.x, c.area.left, 1e-3f) << Name(c.window);
        EXPECT_NEAR(viewport.width * c.window.x, c.area.width, 1e-3f) << Name(c.window);
        EXPECT_NEAR(viewport.top * c.window.y, c.area.top, 1e-3f) << Name(c.window);
        EXPECT_NEAR(viewport.height * c.window.y, c.area.height, 1e-3f) << Name(c.window);
    }
}

TEST(Letterbox, DrawnSizeIsRoundedToTheNearestPixelAndNeverLeavesTheWindow)
{
    // Rounded down, the layout would lose a row it has room for; unclamped,
    // a layout far wider than high would be drawn no pixels high.
    struct Case {
        sf::Vector2u window;
        sf::Vector2u layout;
        sf::IntRect area;
    };
    const Case cases[] = {
        {{1000, 1000}, kLayout, {0, 218, 1000, 563}}, // 562.5 high
        {{700, 1000}, kLayout, {0, 303, 700, 394}},   // 393.75 high
        {{1, 1}, {4000, 1}, {0, 0, 1, 1}},            // 0.00025 high
        {{3, 2}, {1, 4000}, {1, 0, 1, 2}},            // 0.0005 wide
    };
    for (const Case& c : cases)
        EXPECT_EQ(Letterbox(c.window, c.layout).Area(), c.area) << Name(c.window) << " for " << Name(c.layout);
}

TEST(Letterbox, MapsPixelsToLayoutAndBackAtCornersAndInTheBands)
{
    struct Case {
        sf::Vector2u window;
        sf::Vector2i pixel;
        sf::Vector2f layout;
    };
    const Case cases[] = {
        {{1920, 1080}, {0, 0}, {0.0f, 0.0f}},
        {{1920, 1080}, {1919, 1079}, {1919.0f, 1079.0f}},
        {{2560, 1440}, {4, 4}, {3.0f, 3.0f}},
        {{2560, 1440}, {2560, 1440}, {1920.0f, 1080.0f}},
        {{3840, 2160}, {1781, 1080}, {890.5f, 540.0f}},
        {{1280, 1024}, {0, 152}, {0.0f, 0.0f}},         // top-left corner of the layout
        {{1280, 1024}, {1280, 872}, {1920.0f, 1080.0f}}, // bottom-right corner
        {{1280, 1024}, {640, 0}, {960.0f, -228.0f}},    // top band: above the layout
        {{1280, 1024}, {640, 1023}, {960.0f, 1306.5f}}, // bottom band: below it
        {{3440, 1440}, {0, 720}, {-330.0f, 540.0f}},    // left band
        {{3440, 1440}, {440, 720}, {0.0f, 540.0f}},
        {{3440, 1440}, {3000, 720}, {1920.0f, 540.0f}},
        {{3440, 1440}, {3439, 720}, {2249.25f, 540.0f}}, // right band
    };
    for (const Case& c : cases) {
        const Letterbox box(c.window, kLayout);
        const sf::Vector2f layout = box.ToLayout(c.pixel);
        EXPECT_NEAR(layout.x, c.layout.x, 1e-3f) << Name(c.window) << " pixel " << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(layout.y, c.layout.y, 1e-3f) << Name(c.window) << " pixel " << c.pixel.x << "," << c.pixel.y;
        const sf::Vector2f back = box.ToWindow(c.layout);
        EXPECT_NEAR(back.x, static_cast<float>(c.pixel.x), 1e-3f) << Name(c.window) << " back from " << c.layout.x;
        EXPECT_NEAR(back.y, static_cast<float>(c.pixel.y), 1e-3f) << Name(c.window) << " back from " << c.layout.y;
    }
}

TEST(Letterbox, AWindowOfNoSizeMapsPixelsUnchanged)
{
    // A window that was just closed reports 0 x 0; nothing may divide by it.
    const Letterbox box({0, 0}, kLayout);
    EXPECT_EQ(box.ToLayout({12, 34}), sf::Vector2f(12.0f, 34.0f));
    EXPECT_EQ(box.Scale(), sf::Vector2f(1.0f, 1.0f));
    EXPECT_EQ(box.Viewport(), sf::FloatRect(0.0f, 0.0f, 1.0f, 1.0f));
}

} // namespace
