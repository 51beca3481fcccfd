#include "platform/Platform.hpp"
#include "platform/WindowsApi.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace Vexa::Platform {

namespace {

std::wstring Widen(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// The system's own words for an error, as one line.
std::string Reason(DWORD error)
{
    std::string text = std::system_category().message(static_cast<int>(error));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return text;
}

} // namespace

void* FindAudioFunction(const char* name)
{
    // SFML's audio module links OpenAL Soft's DLL, which Windows loads at start.
    const HMODULE openAl = GetModuleHandleW(L"OpenAL32.dll");
    if (openAl == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(openAl, name));
}

NewFile WriteNewFile(const std::string& name, const std::string& bytes, std::string& reason)
{
    // CREATE_NEW fails when anything has the name, a link included, and does
    // not follow one. A name that is there in any form is taken, whatever
    // error the system gives for it.
    const std::wstring path = std::filesystem::path(name).wstring();
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        reason = Reason(error);
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
            GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            return NewFile::NameTaken;
        return NewFile::Failed;
    }
    DWORD error = ERROR_SUCCESS;
    for (std::size_t done = 0; done < bytes.size() && error == ERROR_SUCCESS;) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr))
            error = GetLastError();
        else if (written == 0)
            error = ERROR_WRITE_FAULT;
        done += written;
    }
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file))
        error = GetLastError();
    if (!CloseHandle(file) && error == ERROR_SUCCESS)
        error = GetLastError();
    if (error == ERROR_SUCCESS)
        return NewFile::Created;
    DeleteFileW(path.c_str());
    reason = Reason(error);
    return NewFile::Failed;
}

NewName GiveNewName(const std::string& from, const std::string& to, std::string& reason)
{
    const std::wstring source = std::filesystem::path(from).wstring();
    const std::wstring target = std::filesystem::path(to).wstring();
    // Shown before it is named: a game that dies in between leaves a visible
    // unfinished file rather than a hidden capture.
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        return NewName::Given;
    const DWORD error = GetLastError();
    reason = Reason(error);
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_HIDDEN);
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
        GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES)
        return NewName::NameTaken;
    return NewName::Failed;
}

std::string SyncFolder(const std::string& /*folder*/)
{
    return {};
}

void PutThisThreadBehind()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

long ProcessId()
{
    return static_cast<long>(GetCurrentProcessId());
}

bool IsProcessRunning(long processId)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr)
        // No such process; one the game may not look at is running.
        return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

void EndGameWhenDisplayIsLost(void (*/*report*/)(const std::string& line)) {}

void UseExecutableFolder()
{
    // A double-click starts the game wherever Explorer likes; Resources/
    // lies beside the executable.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    SetCurrentDirectoryW(std::filesystem::path(path).parent_path().c_str());
}

void ShowFatalError(const std::string& line)
{
    MessageBoxW(nullptr, Widen(line).c_str(), L"ZARKOVIA", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace Vexa::Platform
