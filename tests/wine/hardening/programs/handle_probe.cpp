// setup_handle_probe.exe OUT.txt: the wizard program as shipped, plus a probe
// thread that counts what the process holds around two stretches of work:
//
//   paint    1000 repaints of the whole wizard, then of each markup control
//            1000 times through WM_PAINT (RedrawWindow) and 1000 times
//            through WM_PRINT into a memory DC of the probe's own;
//   install  three full installer runs, each started by a click on Next and
//            over when the welcome page is back (the stand-in on the disc
//            makes no migwiz.exe), after one run to warm the shell up.
//
// Counts: the window layer's counters of every handle kind it owns, a scan
// of the GDI handle table (GetObjectType on every handle value that Wine
// hands out), and the process's kernel handles (GetProcessHandleCount where
// it works, and a scan of the handle table). A test build only.
#include "tests/wine/lib/probe_host.h"
#include "win/owned.h"
#include "win/run_time_function.h"
#include "win/win32.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRepaints = 1000;
constexpr int kInstallerRuns = 3;
constexpr int kMarkupControlId = 200;
constexpr int kNextButtonId = 9002;

HWND g_dialog = nullptr;
volatile LONG g_dialogPaints = 0;
volatile LONG g_markupPaints = 0;
volatile LONG g_markupPrints = 0;

// XP SP1 and later; -1 where the system lacks it or the call fails.
long CountProcessHandles()
{
    using Fn = BOOL(WINAPI*)(HANDLE, PDWORD);
    auto fn = win::KernelFunction<Fn>("GetProcessHandleCount");
    DWORD count = 0;
    if (!fn || !fn(::GetCurrentProcess(), &count)) return -1;
    return static_cast<long>(count);
}

struct Counts {
    probe::OwnedCounts owned;
    long gdiTable;
    long process;
    long processScan;
};

Counts Take()
{
    Counts c{};
    c.owned = probe::OwnedCounts::Take();
    c.gdiTable = support::CountGdiObjects();
    c.process = CountProcessHandles();
    c.processScan = probe::ScanProcessHandles();
    return c;
}

void Write(FILE* out, const char* stage, const Counts& c)
{
    c.owned.Write(out, stage);
    std::fprintf(out, "%s.gdi_table=%ld\n%s.process_handles=%ld\n%s.process_handle_scan=%ld\n", stage, c.gdiTable,
                 stage, c.process, stage, c.processScan);
}

bool IsMarkupControl(HWND hwnd)
{
    return ::GetDlgCtrlID(hwnd) == kMarkupControlId;
}

// Counts what the dialog thread has painted and printed.
LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (call->message == WM_PAINT && call->hwnd == g_dialog)
            ::InterlockedIncrement(&g_dialogPaints);
        else if (call->message == WM_PAINT && IsMarkupControl(call->hwnd))
            ::InterlockedIncrement(&g_markupPaints);
        else if (call->message == WM_PRINT && IsMarkupControl(call->hwnd))
            ::InterlockedIncrement(&g_markupPrints);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK CollectMarkup(HWND hwnd, LPARAM param)
{
    if (IsMarkupControl(hwnd)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

void Redraw(HWND hwnd, UINT extra)
{
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | extra);
}

void PaintEverything(const std::vector<HWND>& controls, HDC printDC)
{
    for (int i = 0; i < kRepaints; ++i) Redraw(g_dialog, RDW_ALLCHILDREN);
    for (HWND control : controls) {
        for (int i = 0; i < kRepaints; ++i) Redraw(control, 0);
        for (int i = 0; i < kRepaints; ++i)
            ::SendMessageW(control, WM_PRINT, reinterpret_cast<WPARAM>(printDC), PRF_CLIENT | PRF_ERASEBKGND);
    }
}

bool NextShown(HWND next)
{
    return (::GetWindowLongW(next, GWL_STYLE) & WS_VISIBLE) != 0;
}

// One installer run: Next, the installing page, and back to the welcome
// page, restored. False if either state did not come within 20 s.
bool RunInstallerOnce()
{
    HWND next = ::GetDlgItem(g_dialog, kNextButtonId);
    ::PostMessageW(next, BM_CLICK, 0, 0);
    int i = 0;
    while (NextShown(next) && ++i < 1000) ::Sleep(20);
    while ((!NextShown(next) || ::IsIconic(g_dialog)) && ++i < 1000) ::Sleep(20);
    // The installer thread's last step is the restore; let it end.
    ::Sleep(500);
    return i < 1000;
}

DWORD Measure(FILE* out, HWND dialog)
{
    g_dialog = dialog;
    ::Sleep(1000);  // the first paint has made the markup controls
    std::vector<HWND> controls;
    ::EnumChildWindows(g_dialog, &CollectMarkup, reinterpret_cast<LPARAM>(&controls));
    std::fprintf(out, "markup_controls=%zu\n", controls.size());

    // The probe's own DC and bitmap exist through both counts.
    HDC screen = ::GetDC(nullptr);
    HDC printDC = ::CreateCompatibleDC(screen);
    HBITMAP printBitmap = ::CreateCompatibleBitmap(screen, 640, 480);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = ::SelectObject(printDC, printBitmap);

    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &CountPaints, nullptr, probe::UiThread());
    // Warm-up: caches that the system fills once.
    Redraw(g_dialog, RDW_ALLCHILDREN);
    for (HWND control : controls) ::SendMessageW(control, WM_PRINT, reinterpret_cast<WPARAM>(printDC), PRF_CLIENT);
    ::Sleep(200);

    const Counts paintBefore = Take();
    const LONG dialogPaints = g_dialogPaints, markupPaints = g_markupPaints, markupPrints = g_markupPrints;
    PaintEverything(controls, printDC);
    ::Sleep(200);
    const Counts paintAfter = Take();
    std::fprintf(out, "repaints=%d\ndialog_paints=%ld\nmarkup_paints=%ld\nmarkup_prints=%ld\n", kRepaints,
                 static_cast<long>(g_dialogPaints - dialogPaints), static_cast<long>(g_markupPaints - markupPaints),
                 static_cast<long>(g_markupPrints - markupPrints));
    Write(out, "paint_before", paintBefore);
    Write(out, "paint_after", paintAfter);
    if (hook) ::UnhookWindowsHookEx(hook);

    bool runsOk = RunInstallerOnce();  // warm-up: the shell loads what it needs once
    const Counts installBefore = Take();
    for (int i = 0; i < kInstallerRuns; ++i) runsOk = RunInstallerOnce() && runsOk;
    const Counts installAfter = Take();
    std::fprintf(out, "installer_runs=%d\ninstaller_runs_ok=%d\n", kInstallerRuns, runsOk ? 1 : 0);
    Write(out, "install_before", installBefore);
    Write(out, "install_after", installAfter);

    ::SelectObject(printDC, oldBitmap);
    ::DeleteObject(printBitmap);
    ::DeleteDC(printDC);
    ::PostMessageW(g_dialog, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR commandLine, int /*show*/)
{
    return probe::RunProbeProgram(commandLine, L"handle_probe.txt", &Measure);
}
