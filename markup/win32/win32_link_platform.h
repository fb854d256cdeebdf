// LinkPlatform over Win32: the shell, the registry's ".htm" browser,
// WinExec and messages.
#pragma once

#include "markup/link_platform.h"

namespace markup_win32 {

class Win32LinkPlatform : public LinkPlatform {
public:
    std::intptr_t ShellOpen(const std::wstring& target, int show) override;
    long ReadKeyDefaultValue(const std::wstring& subkey, std::wstring& out) override;
    unsigned WinExecAnsi(const std::wstring& commandLine, int show) override;

    bool IsWindow(WindowHandle window) override;
    std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
};

}  // namespace markup_win32
