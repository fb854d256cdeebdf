// The channel through which the UI driver asks its hook DLL, inside the
// program under test, to print a child window into a BMP file.
#pragma once

#include "win/win32.h"

#include <cstddef>
#include <cwchar>

namespace bench {

// Shared between the driver and the hook it places in the target's thread.
struct PrintRequest {
    HWND child;   // as a 64-bit value in both processes
    UINT flags;   // WM_PRINT flags
    LONG status;  // 0 pending, 1 written, negative on failure
    wchar_t path[1024];
};

inline void PrintChannelNames(DWORD driverPid, wchar_t* mapping, wchar_t* event, size_t count)
{
    _snwprintf(mapping, count, L"Local\\uidriver-print-map-%lu", static_cast<unsigned long>(driverPid));
    _snwprintf(event, count, L"Local\\uidriver-print-done-%lu", static_cast<unsigned long>(driverPid));
}

constexpr wchar_t kPrintMessageName[] = L"UiDriverPrintChild";

}  // namespace bench
