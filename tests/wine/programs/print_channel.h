// The channel through which the UI driver asks its hook DLL, inside the
// program under test, to print a child window into a BMP file, or only to
// say that the target's thread has taken the request from its queue.
#pragma once

#include "win/win32.h"

#include <cstddef>
#include <cwchar>

namespace bench {

// Shared between the driver and the hook it places in the target's thread.
enum PrintOp : LONG {
    kPrintChild = 0,  // WM_PRINT of `child` into the BMP file at `path`
    kSettle = 1,      // nothing: the answer itself is the news
};

struct PrintRequest {
    HWND child;   // as a 64-bit value in both processes
    UINT flags;   // WM_PRINT flags
    LONG status;  // 0 pending, 1 done, negative on failure
    LONG op;      // a PrintOp
    wchar_t path[1024];
};

// One pair of names per request: a driver that serves many requests must
// not meet the event of the last one, which the hook may still hold open.
inline void PrintChannelNames(DWORD driverPid, DWORD request, wchar_t* mapping, wchar_t* event, size_t count)
{
    _snwprintf(mapping, count, L"Local\\uidriver-print-map-%lu-%lu", static_cast<unsigned long>(driverPid),
               static_cast<unsigned long>(request));
    _snwprintf(event, count, L"Local\\uidriver-print-done-%lu-%lu", static_cast<unsigned long>(driverPid),
               static_cast<unsigned long>(request));
}

constexpr wchar_t kPrintMessageName[] = L"UiDriverPrintChild";

// The win event a settle sends from the target's thread once it is done,
// with the request's number as the child id: a listener that gets it has
// got every event that thread sent before (in the range set aside for OEMs).
constexpr DWORD kSettledEvent = 0x01C5;

}  // namespace bench
