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

NewFile CreateNewFile(const std::string& name, std::string& reason)
{
    // CREATE_NEW fails when anything has the name, a link included, and does
    // not follow one. A name that is there in any form is taken, whatever
    // error the system gives for it.
    const std::wstring path = std::filesystem::path(name).wstring();
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return NewFile::Created;
    }
    const DWORD error = GetLastError();
    reason = Reason(error);
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
        GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return NewFile::NameTaken;
    return NewFile::Failed;
}

std::string WriteNewFile(const std::string& name, const std::string& bytes)
{
    const std::wstring path = std::filesystem::path(name).wstring();
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Reason(GetLastError());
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
    return error == ERROR_SUCCESS ? std::string() : Reason(error);
}

std::string RenameOver(const std::string& from, const std::string& to)
{
    const std::wstring source = std::filesystem::path(from).wstring();
    const std::wstring target = std::filesystem::path(to).wstring();
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return Reason(GetLastError());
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
