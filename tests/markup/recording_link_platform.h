// A LinkPlatform that answers from fields and logs what it was asked to do.
#pragma once

#include "markup/link_platform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// One SendMessage call, with its arguments in the order they were passed.
struct SentMessage {
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// A test presets the answer fields before use. The vectors record each call in the order it
// arrived.
class RecordingLinkPlatform : public LinkPlatform {
public:
    std::intptr_t shellResult = 2;  // ERROR_FILE_NOT_FOUND
    std::vector<std::wstring> shellOpened;
    std::map<std::wstring, std::wstring> registry;  // HKEY_CLASSES_ROOT default values
    unsigned winExecResult = 33;
    std::vector<std::wstring> commandLines;
    std::set<WindowHandle> windows;
    std::vector<SentMessage> sent;

    std::intptr_t ShellOpen(const std::wstring& target, int /*show*/) override
    {
        shellOpened.push_back(target);
        return shellResult;
    }
    long ReadKeyDefaultValue(const std::wstring& subkey, std::wstring& out) override
    {
        // The output is cleared first, so a missing subkey leaves it empty and returns 2; a hit
        // copies the value and returns 0.
        out.clear();
        const auto it = registry.find(subkey);
        if (it == registry.end()) return 2;
        out = it->second;
        return 0;
    }
    unsigned WinExecAnsi(const std::wstring& commandLine, int /*show*/) override
    {
        commandLines.push_back(commandLine);
        return winExecResult;
    }
    // Only handles a test has inserted into windows count as live.
    bool IsWindow(WindowHandle window) override { return windows.count(window) != 0; }
    std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override
    {
        // The call is logged, and the answer is 0 every time.
        sent.push_back({window, message, wParam, lParam});
        return 0;
    }
};
