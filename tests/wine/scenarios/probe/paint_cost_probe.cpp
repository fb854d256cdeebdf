// setup_paint_cost.exe OUT.txt: what painting costs, by hand (no test reads
// a time). The wizard program as shipped, plus a probe thread that hands
// work to the wizard's own thread and writes key=value lines:
//
//   body15.*, body17.*  a markup control of the body's size (393 x 169)
//              with English text 160 in the body's font, at heights 15 and
//              17: a full layout and draw and a copy of the cache, each
//              printed into a memory DC and timed as a multiple of
//              DrawTextW(DT_WORDBREAK) of the same text without its tags
//              into that DC; and the text handed over again unchanged, as
//              a multiple of a repaint of the control; with the GDI calls
//              behind one of each;
//   wizard.*   a repaint of the wizard whose page did not change, as a
//              multiple of a repaint of the body from its cache, with the
//              GDI calls behind one;
//   runs10000.*, long16k.*, plain16k.*   the calls behind one layout of
//              10,000 "<b>ab</b> cd" and of a 16 KB text, marked up and plain,
//              in the body's box.
//
// Times are medians of interleaved rounds (the machine is shared and noisy),
// with the lowest and highest round, each by the clock (KEY) and in the
// wizard thread's own processor time (KEY.cpu), which what else runs on the
// machine does not lengthen. The calls are counted by routing the
// program's own imports of them through counters; calls that GDI or USER
// make inside the system (DrawTextW's own measuring, say) are not seen.
#include "markup/entity_table.h"
#include "markup/markup_static.h"
#include "markup/win32/markup_static_window.h"
#include "system/string_ids.h"
#include "system/win32/program_strings.h"
#include "tests/wine/lib/probe_host.h"
#include "tools/support/gdi_call_counter.h"
#include "win/gdi.h"
#include "win/window.h"
#include "win/win32.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kMarkupControlId = 200;
constexpr int kBodyWidth = 393;
constexpr int kBodyHeight = 169;
constexpr int kRounds = 15;
constexpr int kPerRound = 20;

// The GDI calls are counted by support::CountGdiCalls.
using Counts = support::GdiCallCounts;

Counts Take()
{
    return support::TakeGdiCallCounts();
}

// ---- Times -----------------------------------------------------------------

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Seconds of this thread's processor time so far (user and kernel): unlike
// the clock, blind to what else the machine runs meanwhile. Its ticks are
// coarse (10 to 16 ms), so it is read only around a whole round.
double CpuNow()
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// What kPerRound calls of work took, per call: by the clock and in this
// thread's processor time.
struct Spent {
    double wall = 0, cpu = 0;
};

Spent TimePerCall(const std::function<void(int)>& work)
{
    const double start = Now(), cpuStart = CpuNow();
    for (int i = 0; i < kPerRound; ++i) work(i);
    return Spent{(Now() - start) / kPerRound, (CpuNow() - cpuStart) / kPerRound};
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    Spread s;
    if (values.empty()) return s;
    s.median = values[values.size() / 2];
    s.low = values.front();
    s.high = values.back();
    return s;
}

void WriteRatio(FILE* out, const char* key, const std::vector<double>& ratios)
{
    const Spread s = SpreadOf(ratios);
    std::fprintf(out, "%s=%.2f\n%s.range=%.2f-%.2f\n", key, s.median, key, s.low, s.high);
}

// Ratios by the clock, per round (KEY, its median and range), and in
// processor time over all rounds together (KEY.cpu: a round is too short
// for the processor time's coarse ticks).
struct Ratios {
    std::vector<double> wall;
    double cpu = 0, referenceCpu = 0;

    void Add(const Spent& work, const Spent& reference)
    {
        wall.push_back(work.wall / reference.wall);
        cpu += work.cpu;
        referenceCpu += reference.cpu;
    }

    void Write(FILE* out, const char* key) const
    {
        WriteRatio(out, key, wall);
        std::fprintf(out, "%s.cpu=%.2f\n", key, referenceCpu > 0 ? cpu / referenceCpu : 0.0);
    }
};

// One op's calls, averaged over `times` of it.
void WriteCounts(FILE* out, const char* prefix, const Counts& c, int times)
{
    for (int i = 0; i < support::kGdiCallCount; ++i)
        std::fprintf(out, "%s.%s=%g\n", prefix, support::kGdiCallNames[i], static_cast<double>(c.n[i]) / times);
}

// ---- Work on the wizard's thread -------------------------------------------

// Runs work on the dialog's thread, between its messages, and waits for it.
bool RunOnDialogThread(HWND dialog, std::function<void()> work)
{
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!done) return false;
    auto* job = new std::function<void()>([&work, done] {
        work();
        ::SetEvent(done);
    });
    bool ok = ::PostMessageW(dialog, win::kMsgRunWork, 0, reinterpret_cast<LPARAM>(job)) != FALSE;
    if (!ok) delete job;
    ok = ok && ::WaitForSingleObject(done, 600000) == WAIT_OBJECT_0;
    ::CloseHandle(done);
    return ok;
}

struct FoundControls {
    std::vector<HWND> all;
    HWND body = nullptr;  // the widest
};

BOOL CALLBACK CollectMarkup(HWND hwnd, LPARAM param)
{
    if (::GetDlgCtrlID(hwnd) == static_cast<int>(kMarkupControlId))
        reinterpret_cast<FoundControls*>(param)->all.push_back(hwnd);
    return TRUE;
}

int WidthOf(HWND hwnd)
{
    RECT rc = {};
    ::GetClientRect(hwnd, &rc);
    return rc.right - rc.left;
}

void Redraw(HWND hwnd, UINT extra)
{
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | extra);
}

// The wizard repainted whole, its page unchanged, against its body repainted
// from the cache.
void MeasureWizard(FILE* out, HWND dialog)
{
    FoundControls found;
    ::EnumChildWindows(dialog, &CollectMarkup, reinterpret_cast<LPARAM>(&found));
    for (HWND h : found.all)
        if (!found.body || WidthOf(h) > WidthOf(found.body)) found.body = h;
    std::fprintf(out, "wizard.markup_controls=%zu\n", found.all.size());
    if (!found.body) return;

    for (int i = 0; i < 3; ++i) Redraw(dialog, RDW_ALLCHILDREN);  // warm-up
    Ratios ratios;
    Counts calls;
    for (int round = 0; round < kRounds; ++round) {
        const Counts before = Take();
        const Spent whole = TimePerCall([&](int) { Redraw(dialog, RDW_ALLCHILDREN); });
        const Counts after = Take();
        const Spent body = TimePerCall([&](int) { Redraw(found.body, 0); });
        ratios.Add(whole, body);
        calls += after - before;
    }
    ratios.Write(out, "wizard.repaint_per_cached_body_repaint");
    WriteCounts(out, "wizard.repaint", calls, kRounds * kPerRound);
}

// The markup text without its tags, entities as their characters, for
// DrawTextW.
std::wstring PlainText(const std::wstring& markup)
{
    std::wstring plain;
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == L'<') {
            const size_t end = markup.find(L'>', i);
            if (end != std::wstring::npos) {
                i = end;
                continue;
            }
        }
        plain += markup[i];
    }
    return DecodeEntities(EncodeEntities(plain));
}

LOGFONTW BodyFont(int height)
{
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfWeight = 500;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    std::wcsncpy(lf.lfFaceName, ProgramLanguage().FontFace.c_str(), LF_FACESIZE - 1);
    return lf;
}

// What one layout of text costs in calls, in the body's box and font.
Counts OneLayout(markup_win32::MarkupStaticWindow& control, const std::wstring& text)
{
    control.SetWindowText(L"-");
    const Counts before = Take();
    control.SetWindowText(text);
    return Take() - before;
}

// Times one op per round against a reference op timed in the same round,
// and counts the op's calls.
struct Op {
    Ratios ratios;
    Counts calls;

    void Round(const std::function<void(int)>& work, const Spent& reference)
    {
        const Counts before = Take();
        ratios.Add(TimePerCall(work), reference);
        calls += Take() - before;
    }

    void Write(FILE* out, const char* key, const char* per)
    {
        char name[96];
        std::snprintf(name, sizeof name, "%s_per_%s", key, per);
        ratios.Write(out, name);
        WriteCounts(out, key, calls, kRounds * kPerRound);
    }
};

// The body's text in a control of the body's size. The engine's own cost is
// timed by printing the control into a memory DC (WM_PRINT), as DrawTextW
// is timed drawing into the same DC; the text handed over again goes
// through the window, as the wizard hands it over, and is timed against a
// repaint of the control through the window.
void MeasureBody(FILE* out)
{
    std::wstring text;
    LoadString(text, IDS_BODY_WELCOME);
    const std::wstring plain = PlainText(text);

    win::Window frame;
    const RECT frameRect = {0, 0, kBodyWidth, kBodyHeight};
    if (!frame.Create(WS_EX_TOOLWINDOW, L"paint cost", WS_POPUP | WS_VISIBLE, frameRect, nullptr)) return;
    markup_win32::MarkupStaticWindow control;
    const RECT childRect = {0, 0, kBodyWidth, kBodyHeight};
    if (!control.Create(L"", WS_CHILD | WS_VISIBLE, childRect, frame.hwnd(), kMarkupControlId)) return;

    win::WindowDC screen(nullptr);
    win::MemoryDC canvas(screen.get());
    canvas.SelectBitmap(win::CreateCompatibleBitmapFor(screen.get(), kBodyWidth, kBodyHeight));
    const WPARAM canvasDc = reinterpret_cast<WPARAM>(canvas.get());
    auto print = [&] { control.SendMessage(WM_PRINT, canvasDc, PRF_CLIENT); };

    for (int height : {15, 17}) {
        const LOGFONTW lf = BodyFont(height);
        control.SetLogFont(lf);
        control.SetTextColor(RGB(0, 0, 0));
        control.SetWindowText(text);
        print();

        const win::Font font = win::CreateFontFrom(lf);
        Op full, cached, sameText;
        for (int round = 0; round < kRounds; ++round) {
            Spent drawText;
            {
                win::SelectScope useFont(canvas.get(), font.get());
                ::SetBkMode(canvas.get(), TRANSPARENT);
                drawText = TimePerCall([&](int) {
                    RECT r = {0, 0, kBodyWidth, kBodyHeight};
                    ::DrawTextW(canvas.get(), plain.c_str(), static_cast<int>(plain.size()), &r, DT_WORDBREAK);
                });
            }
            // A text colour that changes every time, by one step of blue,
            // makes every print a full layout and draw (the cache holds the
            // text in black now).
            full.Round(
                [&](int i) {
                    control.SetTextColor(RGB(0, 0, (i & 1) ? 0 : 1));
                    control.Markup().ClearTextState();
                    print();
                },
                drawText);
            control.SetTextColor(RGB(0, 0, 0));
            control.SetWindowText(text);
            cached.Round([&](int) { print(); }, drawText);

            const Spent redraw = TimePerCall([&](int) { Redraw(control.hwnd(), 0); });
            sameText.Round([&](int) { control.SetWindowText(text); }, redraw);
        }
        char key[64];
        std::snprintf(key, sizeof key, "body%d.full", height);
        full.Write(out, key, "drawtext");
        std::snprintf(key, sizeof key, "body%d.cached", height);
        cached.Write(out, key, "drawtext");
        std::snprintf(key, sizeof key, "body%d.same_text", height);
        sameText.Write(out, key, "redraw");
    }

    // Many runs; a long text of which the box shows a few lines, marked up
    // and plain.
    std::wstring runs;
    for (int i = 0; i < 10000; ++i) runs += L"<b>ab</b> cd";
    std::wstring longText, longPlain;
    while (longText.size() < 16 * 1024) longText += text + L"\n";
    while (longPlain.size() < 16 * 1024) longPlain += plain + L"\n";
    WriteCounts(out, "runs10000", OneLayout(control, runs), 1);
    WriteCounts(out, "long16k", OneLayout(control, longText), 1);
    WriteCounts(out, "plain16k", OneLayout(control, longPlain), 1);
    std::fprintf(out, "long16k.units=%zu\nplain16k.units=%zu\n", longText.size(), longPlain.size());
}

DWORD Measure(FILE* out, HWND dialog)
{
    ::Sleep(1000);  // the first paint has made the markup controls
    const std::string missing = support::CountGdiCalls();
    std::fprintf(out, "unrouted=%s\n", missing.c_str());
    RunOnDialogThread(dialog, [&] { MeasureWizard(out, dialog); });
    // The body's stand-in in front of the wizard, which is left alone.
    RunOnDialogThread(dialog, [&] { MeasureBody(out); });
    std::fflush(out);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR commandLine, int /*show*/)
{
    return probe::RunProbeProgram(commandLine, L"paint_cost.txt", &Measure);
}
