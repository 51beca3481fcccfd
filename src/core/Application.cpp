#include "core/Application.hpp"

#include "assets/PackedFiles.hpp"
#include "core/FramePacer.hpp"
#include "core/GameLoop.hpp"
#include "input/ControlsFile.hpp"
#include "platform/Pacing.hpp"
#include "platform/EndRequest.hpp"
#include "screens/DevMainState.hpp"
#include "screens/SplashState.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <chrono>

namespace Vexa {

namespace {
constexpr const char* kIconFile = "Resources/res/Ship.dat";
constexpr sf::Uint32 kDevWindowStyle = sf::Style::Titlebar | sf::Style::Close;
// Refresh rates a display reports that are worth believing.
constexpr unsigned kLeastRefreshRate = 20;
constexpr unsigned kMostRefreshRate = 1000;

FramePacer::Duration SteadyClock()
{
    return std::chrono::duration_cast<FramePacer::Duration>(std::chrono::steady_clock::now().time_since_epoch());
}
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
        // The player's own controls, read once: a line that cannot be read
        // is named on the console before the window opens.
        mainData->window.GetInputState().SetControls(ControlsFile::Load());
        mainData->window.SetVerticalSync(options.verticalSync);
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

        Run(options);
    } catch (...) {
        ShutDown();
        throw;
    }
}

Application::~Application()
{
    ShutDown();
}

void Application::Run(const LaunchOptions& options)
{
    GameLoop loop;
    FramePacer pacer = MakePacer(options);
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
        // Until the next frame is due. The steps stay as they are: a later
        // frame runs more of them.
        if (mainData->window.isOpen())
            pacer.FrameShown(mainData->window.HasKeyboardFocus());
    }
    // A capture asked for just before the end is written before anything goes.
    mainData->capture.Finish();
    mainData->assets.CleanUp();
}

FramePacer Application::MakePacer(const LaunchOptions& options)
{
    FramePacer::Settings settings;
    if (options.maxFramesPerSecond > 0)
        settings.cap = FramePacer::IntervalOf(options.maxFramesPerSecond);
    settings.verticalSync = options.verticalSync;
    if (options.verticalSync) {
        const unsigned rate = Platform::RefreshRate(mainData->window.getSystemHandle());
        const bool believable = rate >= kLeastRefreshRate && rate <= kMostRefreshRate;
        settings.refreshPeriod = FramePacer::IntervalOf(believable ? rate : FramePacer::kDefaultRefreshRate);
    }
    GameWindow& window = mainData->window;
    return FramePacer(settings, SteadyClock, Platform::SleepFor,
                      [&window] { return window.isOpen() && Platform::IsWindowHidden(window.getSystemHandle()); });
}

void Application::ShutDown()
{
    mainData->capture.Finish();
    devData->capture.Finish();
    mainData->assets.CleanUp();
    devData->stateStack.Clear();
    mainData->stateStack.Clear();
    devData->assets.CleanUp();
}

} // namespace Vexa
