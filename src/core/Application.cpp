#include "core/Application.hpp"

#include "assets/PackedFiles.hpp"
#include "core/GameLoop.hpp"
#include "platform/EndRequest.hpp"
#include "screens/DevMainState.hpp"
#include "screens/SplashState.hpp"

#include <SFML/Window/VideoMode.hpp>

namespace Vexa {

namespace {
constexpr const char* kIconFile = "Resources/res/Ship.dat";
constexpr sf::Uint32 kDevWindowStyle = sf::Style::Titlebar | sf::Style::Close;
} // namespace

Application::Application(const std::string& title, unsigned int devWidth, unsigned int devHeight,
                         const std::string& devTitle, bool devEnabled, const LaunchOptions& options,
                         const std::function<void()>& windowOpened)
    : fixedStep(GameLoop::kFixedStep)
    , devWindowEnabled(devEnabled)
    , mainData(std::make_shared<GameData>())
    , devData(std::make_shared<GameData>())
{
    try {
        mainData->window.Open(options.fullscreen, options.windowSize, title);
        if (windowOpened)
            windowOpened();
        mainData->stateStack.PushState(std::make_unique<SplashState>(mainData), true);

        if (devWindowEnabled) {
            // The developer window is laid out for its own size.
            devData->window.SetLayoutSize({devWidth, devHeight});
            devData->window.create(sf::VideoMode(devWidth, devHeight, 32), devTitle, kDevWindowStyle);
            devData->stateStack.PushState(std::make_unique<DevMainState>(devData), true);
        }

        mainData->window.setKeyRepeatEnabled(true);
        icon = ReadPackedImage(kIconFile);
        mainData->window.SetIcon(icon);

        Run();
    } catch (...) {
        ShutDown();
        throw;
    }
}

Application::~Application()
{
    ShutDown();
}

void Application::Run()
{
    GameLoop loop;
    // A logout or Ctrl+C closes the windows, after the step under way, as
    // their close buttons would.
    loop.EndOnRequest(EndRequest::IsNoted, [this] {
        mainData->window.RequestClose();
        devData->window.RequestClose();
    });
    loop.Start(clock.getElapsedTime().asSeconds());
    const auto now = [this] { return clock.getElapsedTime().asSeconds(); };
    while (mainData->window.isOpen() || (devWindowEnabled && devData->window.isOpen())) {
        loop.RunFrame(now, mainData->stateStack, devWindowEnabled ? &devData->stateStack : nullptr);
    }
    mainData->assets.CleanUp();
}

void Application::ShutDown()
{
    mainData->assets.CleanUp();
    devData->stateStack.Clear();
    mainData->stateStack.Clear();
    devData->assets.CleanUp();
}

} // namespace Vexa
