// What opening a link needs from the system: the shell, the registry's
// ".htm" browser, WinExec, and messages to the windows of the command table.
// The Win32 side implements it; the tests record the calls. (The cursor and
// the hit test's coordinates are the window's, in
// markup_window_services.h.)
#pragma once

#include <cstdint>
#include <string>

using WindowHandle = std::uintptr_t;  // 0 is "none"

constexpr int kShowCommandShow = 5;  // SW_SHOW

class LinkPlatform {
public:
    virtual ~LinkPlatform() = default;

    // ShellExecuteW(no owner, "open", target, no parameters, no directory,
    // show); above 32 is success.
    virtual std::intptr_t ShellOpen(const std::wstring& target, int show) = 0;
    // The unnamed default value of subkey under HKEY_CLASSES_ROOT (read into
    // a 260-unit buffer): 0 and the value, or the registry's error code.
    virtual long ReadKeyDefaultValue(const std::wstring& subkey, std::wstring& out) = 0;
    // Converts to the thread's ANSI code page and runs WinExec; above 32 is
    // success.
    virtual unsigned WinExecAnsi(const std::wstring& commandLine, int show) = 0;

    virtual bool IsWindow(WindowHandle window) = 0;
    virtual std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
};
