// setup_paint_probe.exe OUT.txt: the wizard program as shipped, plus a probe
// thread that repaints the welcome page 1000 times and writes down how many
// GDI objects the process holds before and after. A test build only: the
// probe lives in this file alone and Setup.exe has nothing of it.
//
// Two counts: the window layer's own counters of the handles it owns, and a
// scan of the GDI handle table (GetObjectType on every handle value that
// Wine hands out), which also sees objects made outside the layer.
#include "tests/wine/lib/probe_host.h"
#include "win/owned.h"
#include "win/win32.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kRepaints = 1000;

volatile LONG g_paints = 0;

// Counts the WM_PAINT messages that the dialog thread has handled.
LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (call->message == WM_PAINT) ::InterlockedIncrement(&g_paints);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void Repaint(HWND dialog)
{
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

DWORD Measure(FILE* out, HWND dialog)
{
    ::Sleep(1000);  // the first paint, the markup controls made
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &CountPaints, nullptr, probe::UiThread());
    Repaint(dialog);  // warm-up: caches that the system fills once
    ::Sleep(200);

    const long tableBefore = support::CountGdiObjects();
    const long ownedBefore = win::LiveGdiHandles();
    const LONG paintsBefore = g_paints;
    const DWORD start = ::GetTickCount();
    for (int i = 0; i < kRepaints; ++i) Repaint(dialog);
    const DWORD elapsed = ::GetTickCount() - start;
    ::Sleep(200);
    const LONG paints = g_paints - paintsBefore;
    const long ownedAfter = win::LiveGdiHandles();
    const long tableAfter = support::CountGdiObjects();
    if (hook) ::UnhookWindowsHookEx(hook);

    std::fprintf(out, "repaints=%d\npaints_seen=%ld\nms=%lu\n", kRepaints, static_cast<long>(paints),
                 static_cast<unsigned long>(elapsed));
    std::fprintf(out, "owned_before=%ld\nowned_after=%ld\n", ownedBefore, ownedAfter);
    std::fprintf(out, "table_before=%ld\ntable_after=%ld\n", tableBefore, tableAfter);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR commandLine, int /*show*/)
{
    return probe::RunProbeProgram(commandLine, L"paint_probe.txt", &Measure);
}
