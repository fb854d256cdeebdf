// The installer thread: runs the installer from the disc, waits for it, and
// has the wizard show what came of it.
#pragma once

#include <functional>
#include <string>

#include "win/win32.h"

// What the thread needs, copied from the dialog when the thread starts, so
// that the thread touches the dialog only through its window handle.
struct InstallJob {
    HWND dialog = nullptr;  // a win::Dialog's window
    bool bVista = false;
    bool b64Bit = false;
    std::wstring cultureCode;
    // The page after the installer, given whether the transfer program is
    // now installed, and the wizard back in front; handed to the dialog's
    // own thread to run.
    std::function<void(bool migwizPresent)> showResult;
};

// Thread entry; takes ownership of the InstallJob it is given. Starts the
// installer through the shell, owned by the wizard while it is still shown,
// has the dialog's thread minimise the wizard once the installer runs,
// waits for its process without a time limit, then has the dialog's thread
// run showResult. Returns 0.
DWORD WINAPI InstallThreadProc(LPVOID job);
