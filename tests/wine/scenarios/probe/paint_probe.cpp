// setup_paint_probe.exe OUT.txt: the wizard program as shipped, plus a probe
// thread that repaints the welcome page 1000 times and writes down how many
// GDI objects the process holds before and after. A test build only: the
// probe lives in this file alone and Setup.exe has nothing of it.
//
// Two counts: the window layer's own counters of the handles it owns, and a
// scan of the GDI handle table (GetObjectType on every handle value that
// Wine hands out), which also sees objects made outside the layer.
#include "app/win32/corrivane_app.h"
#include "win/owned.h"
#include "win/win32.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kRepaints = 1000;

std::wstring g_outPath;
DWORD g_uiThread = 0;
volatile LONG g_paints = 0;

long CountGdiObjects()
{
    long count = 0;
    for (UINT_PTR value = 1; value <= 0xFFFF; ++value) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0)
            ++count;
    }
    return count;
}

// Counts the WM_PAINT messages that the dialog thread has handled.
LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (call->message == WM_PAINT)
            ::InterlockedIncrement(&g_paints);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

struct FindResult {
    DWORD thread;
    HWND dialog;
};

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM param)
{
    auto* result = reinterpret_cast<FindResult*>(param);
    wchar_t name[16] = {};
    if (::GetClassNameW(hwnd, name, 16) && lstrcmpW(name, L"#32770") == 0 && ::IsWindowVisible(hwnd)) {
        result->dialog = hwnd;
        return FALSE;
    }
    return TRUE;
}

void Repaint(HWND dialog)
{
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

DWORD WINAPI Probe(LPVOID)
{
    FindResult found{g_uiThread, nullptr};
    for (int i = 0; i < 200 && !found.dialog; ++i) {
        ::Sleep(100);
        ::EnumThreadWindows(g_uiThread, &FindDialog, reinterpret_cast<LPARAM>(&found));
    }
    FILE* out = _wfopen(g_outPath.c_str(), L"w");
    if (!out)
        return 1;
    if (!found.dialog) {
        std::fputs("error=no wizard window\n", out);
        std::fclose(out);
        return 1;
    }
    ::Sleep(1000);  // the first paint, the markup controls made
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &CountPaints, nullptr, g_uiThread);
    Repaint(found.dialog);  // warm-up: caches that the system fills once
    ::Sleep(200);

    const long tableBefore = CountGdiObjects();
    const long ownedBefore = win::LiveGdiHandles();
    const LONG paintsBefore = g_paints;
    const DWORD start = ::GetTickCount();
    for (int i = 0; i < kRepaints; ++i)
        Repaint(found.dialog);
    const DWORD elapsed = ::GetTickCount() - start;
    ::Sleep(200);
    const LONG paints = g_paints - paintsBefore;
    const long ownedAfter = win::LiveGdiHandles();
    const long tableAfter = CountGdiObjects();
    if (hook)
        ::UnhookWindowsHookEx(hook);

    std::fprintf(out, "repaints=%d\npaints_seen=%ld\nms=%lu\n", kRepaints, static_cast<long>(paints),
                 static_cast<unsigned long>(elapsed));
    std::fprintf(out, "owned_before=%ld\nowned_after=%ld\n", ownedBefore, ownedAfter);
    std::fprintf(out, "table_before=%ld\ntable_after=%ld\n", tableBefore, tableAfter);
    std::fclose(out);
    ::PostMessageW(found.dialog, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR commandLine, int /*show*/)
{
    g_outPath = commandLine && *commandLine ? commandLine : L"paint_probe.txt";
    g_uiThread = ::GetCurrentThreadId();
    HANDLE probe = ::CreateThread(nullptr, 0, &Probe, nullptr, 0, nullptr);
    const int code = RunProgram();
    if (probe) {
        ::WaitForSingleObject(probe, 5000);
        ::CloseHandle(probe);
    }
    return code;
}
