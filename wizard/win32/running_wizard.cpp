#include "wizard/win32/running_wizard.h"

namespace {

constexpr const wchar_t* kMark = L"Varnex.Corrivane.Setup.Wizard";

BOOL CALLBACK FindMarked(HWND hwnd, LPARAM param)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process == ::GetCurrentProcessId() || !::GetPropW(hwnd, kMark)) return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}

}  // namespace

void MarkRunningWizard(HWND dialog)
{
    ::SetPropW(dialog, kMark, reinterpret_cast<HANDLE>(1));
}

void UnmarkRunningWizard(HWND dialog)
{
    ::RemovePropW(dialog, kMark);
}

UINT ComeForwardMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"Varnex.Corrivane.Setup.ComeForward");
    return message;
}

HWND FindRunningWizard()
{
    HWND found = nullptr;
    ::EnumWindows(&FindMarked, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool AskRunningWizardForward()
{
    const HWND wizard = FindRunningWizard();
    if (!wizard || !ComeForwardMessage()) return false;
    DWORD process = 0;
    ::GetWindowThreadProcessId(wizard, &process);
    // Windows lets only the process the user last worked with bring a
    // window to the front; that is this one, and it passes the right on.
    ::AllowSetForegroundWindow(process);
    return ::PostMessageW(wizard, ComeForwardMessage(), 0, 0) != FALSE;
}
