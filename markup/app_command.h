// "APP:" link targets: window messages named in the control's command table.
#pragma once

#include "markup/link_platform.h"

#include <cstdint>
#include <string>
#include <string_view>

struct AppCommand {
    WindowHandle hWnd = 0;  // receives the message; 0 disables the entry
    std::uint32_t nMessage = 0;
    std::uintptr_t wParam = 0;  // lParam is always 0
    std::wstring pszCommand;    // the name after "APP:", matched ignoring ASCII case
};

// True when the target is "APP:..." or "\"APP:..." (ASCII case ignored); name
// is then the text after the prefix.
bool SplitAppTarget(std::wstring_view target, std::wstring_view& name);

// The command name of an "APP:" text: one leading and one trailing double
// quote dropped, nothing else trimmed.
std::wstring_view AppCommandName(std::wstring_view text);
