#include "platform/Pacing.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <timeapi.h>

namespace Vexa::Platform {

void SleepFor(std::chrono::nanoseconds duration)
{
    // Raised once and left so: Windows puts the timer back when the game ends.
    [[maybe_unused]] static const bool fineTimer = timeBeginPeriod(1) == TIMERR_NOERROR;
    // Whole milliseconds, rounded down: the pacer watches the clock for the rest.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

bool IsWindowHidden(sf::WindowHandle window)
{
    return IsIconic(window) || !IsWindowVisible(window);
}

unsigned RefreshRate(sf::WindowHandle window)
{
    MONITORINFOEXW monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return 0;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode))
        return 0;
    // 0 and 1 stand for the hardware's default rate, which is not told.
    return mode.dmDisplayFrequency > 1 ? mode.dmDisplayFrequency : 0;
}

} // namespace Vexa::Platform
