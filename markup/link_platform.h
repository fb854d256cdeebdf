// What link hovering and activation need from the platform: cursor, shell,
// registry, WinExec and messages. The Win32 side implements it for the
// control's window; the tests record the calls.
#pragma once

#include "markup/pixel_geometry.h"

#include <cstdint>
#include <string>

using CursorHandle = std::uintptr_t;  // 0 is "none"
using WindowHandle = std::uintptr_t;

constexpr int kShowCommandShow = 5;  // SW_SHOW

class LinkPlatform {
public:
    virtual ~LinkPlatform() = default;

    virtual PixelPoint GetCursorPos() = 0;  // screen coordinates
    // Client to screen for both corners; for a right-to-left window the
    // Win32 side then swaps left and right.
    virtual PixelRect ClientToScreen(const PixelRect& rect) = 0;
    virtual bool IsWindowVisible() = 0;
    virtual CursorHandle SetCursor(CursorHandle cursor) = 0;  // returns the previous one
    // Default processing of the message being handled (CWnd::Default).
    virtual std::intptr_t DefaultProcessing() = 0;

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
    virtual std::intptr_t SendMessage(WindowHandle window, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) = 0;
};
