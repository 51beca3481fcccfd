#include "platform/EndRequest.hpp"
#include "platform/WindowsApi.hpp"

namespace Vexa::Platform {

namespace {

// How long the system is kept waiting, at most, while the game ends after
// the console was closed or the session ended: either ends the process as
// soon as the handler returns. The game's own exit ends the wait sooner.
constexpr DWORD kShutdownAllowanceMs = 10000;
// What the system's own Ctrl+C handling ends a process with.
constexpr UINT kEndedByControlC = 0xC000013A;
constexpr const wchar_t* kSessionWindowClass = L"ZARKOVIA session end";

// Runs on a thread the system starts for each console event.
BOOL WINAPI OnConsoleControl(DWORD type)
{
    if (!EndRequest::Note())
        TerminateProcess(GetCurrentProcess(), kEndedByControlC);
    if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT)
        Sleep(kShutdownAllowanceMs);
    return TRUE;
}

LRESULT CALLBACK OnSessionMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYENDSESSION:
        // The game never holds a session up.
        return TRUE;
    case WM_ENDSESSION:
        // The session may end as soon as every window of the game has
        // answered: the answer waits while the game ends.
        if (wParam) {
            EndRequest::Note();
            Sleep(kShutdownAllowanceMs);
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A process with windows hears of the session's end only through them, and
// the game's own window answers on the main thread, which cannot wait there
// for the game to end. This hidden window has a thread of its own for it;
// it is a top-level window because windows made only for messages are not
// told of the session's end.
DWORD WINAPI WatchSession(LPVOID /*unused*/)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = OnSessionMessage;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kSessionWindowClass;
    if (RegisterClassW(&windowClass) == 0)
        return 1;
    const HWND window = CreateWindowExW(0, kSessionWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                        windowClass.hInstance, nullptr);
    if (window == nullptr)
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

} // namespace

void ListenForEndRequests()
{
    // A console that was told to ignore Ctrl+C (a process started in a new
    // group) sends this handler no Ctrl+C at all.
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    if (const HANDLE thread = CreateThread(nullptr, 0, WatchSession, nullptr, 0, nullptr))
        CloseHandle(thread);
}

} // namespace Vexa::Platform
