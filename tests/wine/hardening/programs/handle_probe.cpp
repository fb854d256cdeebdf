// setup_handle_probe.exe OUT.txt: the wizard program as shipped, plus a probe
// thread that counts what the process holds around two stretches of work:
//
//   paint    N repaints of the whole wizard, then of each markup control N
//            times through WM_PAINT (RedrawWindow) and N times through
//            WM_PRINT into a memory DC of the probe's own (N: the variable
//            PROBE_REPAINTS, default 1000), all on
//            the wizard's own thread (probe::OnUiThread): a message sent
//            from thread to thread costs much where the 32-bit Wine is
//            emulated;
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
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultRepaints = 1000;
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

// On the wizard's thread, once it has made the paints it owed: nothing is
// half drawn there (a paint holds a DC and a region while it runs), so a
// count never catches what a paint in flight holds for a moment.
void TakeOnUiThread(void* context)
{
    probe::PaintWhatIsOwed(g_dialog);
    *static_cast<Counts*>(context) = Take();
}

// The counts, taken on the wizard's thread; `counted` grows by one each
// time that thread did so within probe::kEventMs.
Counts TakeSettled(int& counted)
{
    Counts c{};
    if (probe::OnUiThread(g_dialog, &TakeOnUiThread, &c) != 0) ++counted;
    return c;
}

void Write(FILE* out, const char* stage, const Counts& c)
{
    c.owned.Write(out, stage);
    std::fprintf(out, "%s.gdi_table=%ld\n%s.process_handles=%ld\n%s.process_handle_scan=%ld\n", stage, c.gdiTable,
                 stage, c.process, stage, c.processScan);
}

// PROBE_REPAINTS, where it is a number from 1 up; else the default.
int RepaintsWanted()
{
    wchar_t text[16] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"PROBE_REPAINTS", text, 16);
    const int n = length > 0 && length < 16 ? _wtoi(text) : 0;
    return n > 0 ? n : kDefaultRepaints;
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

struct PaintJob {
    std::vector<HWND> controls;
    HDC printDC = nullptr;
    int repaints = 0;
};

// On the wizard's thread.
void Paint(void* context)
{
    const PaintJob& job = *static_cast<const PaintJob*>(context);
    for (int i = 0; i < job.repaints; ++i) Redraw(g_dialog, RDW_ALLCHILDREN);
    for (HWND control : job.controls) {
        for (int i = 0; i < job.repaints; ++i) Redraw(control, 0);
        for (int i = 0; i < job.repaints; ++i)
            ::SendMessageW(control, WM_PRINT, reinterpret_cast<WPARAM>(job.printDC), PRF_CLIENT | PRF_ERASEBKGND);
    }
}

bool NextShown(HWND next)
{
    return (::GetWindowLongW(next, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Polls `done` until it holds; false if it did not within probe::kEventMs.
template <typename Done> bool PollUntil(Done done)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > probe::kEventMs) return false;
        ::Sleep(20);
    }
    return true;
}

// One installer run: Next, the installing page, back to the welcome page,
// restored, the installer thread gone (its last step is the restore) and
// the page painted. False if any of these never came.
bool RunInstallerOnce()
{
    HWND next = ::GetDlgItem(g_dialog, kNextButtonId);
    const long threads = probe::CountThreads();
    ::PostMessageW(next, BM_CLICK, 0, 0);
    return PollUntil([&] { return !NextShown(next); }) &&
           PollUntil([&] { return NextShown(next) && !::IsIconic(g_dialog); }) &&
           PollUntil([&] { return probe::CountThreads() <= threads; }) &&
           probe::OnUiThread(g_dialog, &probe::PaintWhatIsOwed, g_dialog) != 0;
}

// The wizard's markup controls, once all four are there (its first paint
// makes them).
std::vector<HWND> MarkupControls()
{
    std::vector<HWND> controls;
    PollUntil([&] {
        controls.clear();
        ::EnumChildWindows(g_dialog, &CollectMarkup, reinterpret_cast<LPARAM>(&controls));
        return controls.size() >= 4;
    });
    return controls;
}

DWORD Measure(FILE* out, HWND dialog)
{
    g_dialog = dialog;
    const std::vector<HWND> controls = MarkupControls();
    std::fprintf(out, "markup_controls=%zu\n", controls.size());

    // The probe's own DC and bitmap exist through both counts.
    HDC screen = ::GetDC(nullptr);
    HDC printDC = ::CreateCompatibleDC(screen);
    HBITMAP printBitmap = ::CreateCompatibleBitmap(screen, 640, 480);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = ::SelectObject(printDC, printBitmap);

    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &CountPaints, nullptr, probe::UiThread());
    // Warm-up, one of each: caches that the system fills once, and what the
    // hand-over to the wizard's thread holds.
    PaintJob job{controls, printDC, 1};
    probe::OnUiThread(g_dialog, &Paint, &job);

    int counted = 0;
    const Counts paintBefore = TakeSettled(counted);
    const LONG dialogPaints = g_dialogPaints, markupPaints = g_markupPaints, markupPrints = g_markupPrints;
    const int repaints = RepaintsWanted();
    job.repaints = repaints;
    // However long the paints take (minutes, where every instruction is
    // emulated): the test's own time limit is the bound.
    const bool painted = probe::OnUiThread(g_dialog, &Paint, &job, INFINITE) != 0;
    const Counts paintAfter = TakeSettled(counted);
    std::fprintf(out, "painted=%d\n", painted ? 1 : 0);
    std::fprintf(out, "repaints=%d\ndialog_paints=%ld\nmarkup_paints=%ld\nmarkup_prints=%ld\n", repaints,
                 static_cast<long>(g_dialogPaints - dialogPaints), static_cast<long>(g_markupPaints - markupPaints),
                 static_cast<long>(g_markupPrints - markupPrints));
    Write(out, "paint_before", paintBefore);
    Write(out, "paint_after", paintAfter);
    if (hook) ::UnhookWindowsHookEx(hook);

    bool runsOk = RunInstallerOnce();  // warm-up: the shell loads what it needs once
    const Counts installBefore = TakeSettled(counted);
    for (int i = 0; i < kInstallerRuns; ++i) runsOk = RunInstallerOnce() && runsOk;
    const Counts installAfter = TakeSettled(counted);
    std::fprintf(out, "installer_runs=%d\ninstaller_runs_ok=%d\n", kInstallerRuns, runsOk ? 1 : 0);
    std::fprintf(out, "counted_on_ui_thread=%d\n", counted);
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
