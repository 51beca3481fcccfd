#include "PackedBytes.hpp"
#include "TempDir.hpp"

#include "game/Player.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Ships built in a folder of their own, with a 200 x 100 cyan picture and,
// when a test writes one, a modifier file.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { dir.Write(Player::kImageFile, PackedImage(200, 100, sf::Color::Cyan)); }

    void WriteModifier(const std::string& text) { dir.Write("Resources/Data/playerData.vexamod", text); }

    TempDir dir;
    WorkingDirectory cwd{dir.path};
};

TEST_F(PlayerTest, WithoutAModifierFileTheShipHasTheDefaultStatistics)
{
    Player ship;
    EXPECT_EQ(ship.GetHealth(), 100);
    EXPECT_EQ(ship.GetMaxHealth(), 100);
    EXPECT_EQ(ship.GetEnergy(), 0);
    EXPECT_EQ(ship.GetMaxEnergy(), 0);
    ship.Move(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(ship.GetPosition().x, 850.0f + 4.05f);
}

TEST_F(PlayerTest, TakesItsStatisticsFromTheModifierFile)
{
    WriteModifier("6\n3\n80\n40\n");
    Player ship;
    EXPECT_EQ(ship.GetHealth(), 80);
    EXPECT_EQ(ship.GetMaxHealth(), 80);
    EXPECT_EQ(ship.GetEnergy(), 40);
    EXPECT_EQ(ship.GetMaxEnergy(), 40);
    ship.Move(-1.0f, 2.0f);
    EXPECT_EQ(ship.GetPosition(), sf::Vector2f(844.0f, 552.0f));
    EXPECT_TRUE(ship.CanAttack()) << "the shot timer starts at its threshold";
    EXPECT_FALSE(ship.CanAttack());
}

TEST_F(PlayerTest, StartsAtItsPlaceScaledToSixTenthsWithTheFocusInItsMiddle)
{
    Player ship;
    EXPECT_EQ(ship.GetPosition(), sf::Vector2f(850.0f, 540.0f));
    EXPECT_EQ(ship.GetBounds(), sf::FloatRect(850.0f, 540.0f, 120.0f, 60.0f));
    EXPECT_EQ(ship.GetFocusPoint(), sf::Vector2f(910.0f, 570.0f));

    ship.SetPosition(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(ship.GetFocusPoint().x, 60.0f);
    EXPECT_FLOAT_EQ(ship.GetFocusPoint().y, 40.0f);
}

TEST_F(PlayerTest, MoveScalesBySpeedAndMoveByOnlyWhenAsked)
{
    WriteModifier("3\n10\n100\n0\n");
    Player ship;
    ship.SetPosition(100.0f, 100.0f);
    ship.Move(2.0f, -1.0f);
    EXPECT_EQ(ship.GetPosition(), sf::Vector2f(106.0f, 97.0f));
    ship.MoveBy(0.0f, 5.0f, false);
    EXPECT_EQ(ship.GetPosition(), sf::Vector2f(106.0f, 102.0f));
    ship.MoveBy(1.0f, 1.0f, true);
    EXPECT_EQ(ship.GetPosition(), sf::Vector2f(109.0f, 105.0f));
}

TEST_F(PlayerTest, MissingPictureWritesTheErrorLineAndLeavesAnEmptyShip)
{
    dir.Remove(Player::kImageFile);
    testing::internal::CaptureStdout();
    Player ship;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR::PLAYER::INITTEXTRUE::Could not load texture file.\n");
    EXPECT_EQ(ship.GetBounds(), sf::FloatRect(850.0f, 540.0f, 0.0f, 0.0f));
    EXPECT_EQ(ship.GetHealth(), 100) << "the ship goes on";
}

TEST_F(PlayerTest, RendersItsPictureAtItsPosition)
{
    Player ship;
    ship.SetPosition(10.0f, 20.0f);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 200));
    target.clear(sf::Color::Black);
    ship.Render(target);
    target.display();
    const sf::Image picture = target.getTexture().copyToImage();

    EXPECT_EQ(picture.getPixel(11, 21), sf::Color::Cyan);
    EXPECT_EQ(picture.getPixel(129, 79), sf::Color::Cyan) << "last pixel of the 120 x 60 ship";
    EXPECT_EQ(picture.getPixel(131, 50), sf::Color::Black);
    EXPECT_EQ(picture.getPixel(50, 81), sf::Color::Black);
}

// Fire held on every step: the ship asks CanAttack, then its timer ticks.
TEST_F(PlayerTest, ShotCooldownLetsTheFirstShotGoAtOnceThenWaitsForTheThreshold)
{
    struct Case {
        const char* threshold;
        std::vector<int> shotSteps;
    };
    const Case cases[] = {
        {"10", {1, 21, 41, 61}},
        {"10.2", {1, 22, 43}},
        {"1", {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53,
               55, 57, 59, 61}},
    };
    for (const Case& c : cases) {
        WriteModifier(std::string("4.05\n") + c.threshold + "\n100\n0\n");
        Player ship;
        std::vector<int> shots;
        for (int step = 1; step <= 62; ++step) {
            if (ship.CanAttack())
                shots.push_back(step);
            ship.UpdateAttack();
        }
        EXPECT_EQ(shots, c.shotSteps) << "threshold " << c.threshold;
    }
}

TEST_F(PlayerTest, ThresholdOfZeroOrLessShootsEveryStep)
{
    for (const char* threshold : {"0", "0.5", "-3"}) {
        WriteModifier(std::string("4.05\n") + threshold + "\n100\n0\n");
        Player ship;
        int shots = 0;
        for (int step = 1; step <= 30; ++step) {
            shots += ship.CanAttack() ? 1 : 0;
            ship.UpdateAttack();
        }
        EXPECT_EQ(shots, 30) << "threshold " << threshold;
    }
}

TEST_F(PlayerTest, HealthAndEnergyStayWithinTheirLimits)
{
    WriteModifier("4.05\n10\n5\n100\n");
    Player ship;

    ship.UseEnergy(5);
    EXPECT_EQ(ship.GetEnergy(), 95);
    ship.GainEnergy(10);
    EXPECT_EQ(ship.GetEnergy(), 100) << "not above the energy at creation";
    ship.UseEnergy(150);
    EXPECT_EQ(ship.GetEnergy(), 0) << "not below 0";

    ship.LoseHealth(3);
    EXPECT_EQ(ship.GetHealth(), 2);
    ship.LoseHealth(7);
    EXPECT_EQ(ship.GetHealth(), 0) << "not below 0";
    EXPECT_EQ(ship.GetMaxHealth(), 5);
}

TEST_F(PlayerTest, ExtremeStatisticsFromAnEditedFileDoNotOverflow)
{
    WriteModifier("4.05\n10\n-2147483648\n2147483647\n");
    Player ship;
    ship.GainEnergy(10);
    EXPECT_EQ(ship.GetEnergy(), 2147483647);
    ship.LoseHealth(10);
    EXPECT_EQ(ship.GetHealth(), 0);
}

TEST_F(PlayerTest, ShipBuiltBelowZeroEnergyStartsAtZeroAndGainsNothingFromRocks)
{
    WriteModifier("4.05\n10\n100\n-3\n");
    Player ship;
    EXPECT_EQ(ship.GetEnergy(), 0);
    EXPECT_EQ(ship.GetMaxEnergy(), 0);
    ship.GainEnergy(10);
    EXPECT_EQ(ship.GetEnergy(), 0) << "a rock shot down gives nothing above the ceiling of 0";
}

TEST_F(PlayerTest, AnEnergyCeilingOfZeroKeepsTheEnergyAtZero)
{
    Player ship;
    ship.GainEnergy(10);
    EXPECT_EQ(ship.GetEnergy(), 0);
}

} // namespace
