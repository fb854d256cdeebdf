/*
 * Carries out the portable link code's requests through Win32: opening a target with the shell,
 * reading a default value under HKEY_CLASSES_ROOT, running an ANSI command line with WinExec, and
 * checking and messaging windows. Each method is a stateless wrapper, so calls may come in any
 * order.
 */
#include "markup/win32/win32_link_platform.h"

#include "win/handles.h"
#include "win/shell.h"

#include <climits>
#include <vector>

namespace markup_win32 {

namespace {

// A registered file type or open command is read into this many units (the
// terminator included); a longer value fails to read.
constexpr size_t kValueUnits = 260;

}  // namespace

std::intptr_t Win32LinkPlatform::ShellOpen(const std::wstring& target, int show)
{
    // ShellExecute's HINSTANCE result is returned as an integer; by the shell's convention a value
    // above 32 means success.
    return reinterpret_cast<std::intptr_t>(
        win::ShellExecuteAtRunTime(nullptr, L"open", target.c_str(), nullptr, nullptr, show));
}

long Win32LinkPlatform::ReadKeyDefaultValue(const std::wstring& subkey, std::wstring& out)
{
    out.clear();
    HKEY opened = nullptr;
    const LONG openError = ::RegOpenKeyExW(HKEY_CLASSES_ROOT, subkey.c_str(), 0, KEY_QUERY_VALUE, &opened);
    if (openError != ERROR_SUCCESS) return openError;
    win::RegKey key(opened);
    wchar_t value[kValueUnits] = {};
    // RegQueryValueW takes the size in bytes, not units: 260 units are 520 bytes.
    LONG size = sizeof(value);
    const LONG readError = ::RegQueryValueW(key.get(), nullptr, value, &size);
    if (readError != ERROR_SUCCESS) return readError;
    // A value stored without its terminator fills the buffer to the end.
    value[kValueUnits - 1] = L'\0';
    out = value;
    // Zero is ERROR_SUCCESS; on any failure out stays empty and the registry's own error code is
    // returned.
    return 0;
}

unsigned Win32LinkPlatform::WinExecAnsi(const std::wstring& commandLine, int show)
{
    // A length at INT_MAX or above would overflow the int count that WideCharToMultiByte takes.
    if (commandLine.size() >= static_cast<size_t>(INT_MAX)) return 0;
    const int units = static_cast<int>(commandLine.size()) + 1;  // with the terminator
    // This first pass, with no buffer, only asks for the byte count; units includes the
    // terminator, so the count does too.
    const int bytes = ::WideCharToMultiByte(CP_THREAD_ACP, 0, commandLine.c_str(), units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return 0;
    std::vector<char> ansi(static_cast<size_t>(bytes));
    if (::WideCharToMultiByte(CP_THREAD_ACP, 0, commandLine.c_str(), units, ansi.data(), bytes, nullptr, nullptr) <= 0)
        return 0;
    return ::WinExec(ansi.data(), static_cast<UINT>(show));
}

bool Win32LinkPlatform::IsWindow(WindowHandle window)
{
    return window && ::IsWindow(reinterpret_cast<HWND>(window));
}

std::intptr_t Win32LinkPlatform::SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                             std::intptr_t lParam)
{
    return ::SendMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam);
}

}  // namespace markup_win32
