// setup_page_probe.exe OUT.txt: the wizard program as shipped, plus a probe
// thread that changes the page a thousand times and counts what the process
// holds before and after, while reading every new page as a screen reader
// would.
//
// Run on Windows 7, the wizard goes from its welcome page to the page that
// says Windows 7 has the software already; each Next command there (what
// Enter does, its Next being hidden) shows that page anew. The probe waits
// for each page to be told to readers (the body's name change, caught out
// of context on this thread) and reads the body's name through its
// accessible object, as a reader would on the event.
//
// Counts: the window layer's counters of every handle kind it owns, a scan
// of the GDI handle table, the process's kernel handles (a scan of the
// handle table), and the dialog's child windows; private bytes are
// reported. Before that, WM_GETTEXT of the body into buffers of every size
// around its text's length, and a page change with the focus on a text.
// A test build only.
#include "tests/wine/lib/probe_host.h"
#include "win/run_time_function.h"
#include "win/win32.h"

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kPageChanges = 1000;
constexpr int kWarmUp = 20;
constexpr int kNextButtonId = 9002;
constexpr int kMarkupControlId = 200;
constexpr DWORD kPageTimeoutMs = probe::kEventMs;

// Linking oleacc makes the SDK's IID_IAccessible an import thunk: the GUID
// is spelled out.
const GUID kIID_IAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::wstring g_outPath;
DWORD g_uiThread = 0;
HWND g_dialog = nullptr;
long g_bodyAnnouncements = 0;
long g_otherAnnouncements = 0;
long g_namesRead = 0;
std::wstring g_lastBodyName;

bool IsBody(HWND hwnd)
{
    // The body is the last of the markup texts.
    if (::GetDlgCtrlID(hwnd) != kMarkupControlId || ::GetParent(hwnd) != g_dialog) return false;
    for (HWND h = ::GetWindow(hwnd, GW_HWNDNEXT); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(h) == kMarkupControlId) return false;
    }
    return true;
}

void CALLBACK OnNameChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG objectId, LONG childId, DWORD, DWORD)
{
    if (!hwnd || ::GetParent(hwnd) != g_dialog) return;
    if (!IsBody(hwnd)) {
        ++g_otherAnnouncements;
        return;
    }
    ++g_bodyAnnouncements;
    IAccessible* acc = nullptr;
    VARIANT child;
    ::VariantInit(&child);
    if (SUCCEEDED(::AccessibleObjectFromEvent(hwnd, objectId, childId, &acc, &child)) && acc) {
        BSTR name = nullptr;
        if (SUCCEEDED(acc->get_accName(child, &name)) && name) {
            g_lastBodyName.assign(name, ::SysStringLen(name));
            ::SysFreeString(name);
            ++g_namesRead;
        }
        ::VariantClear(&child);
        acc->Release();
    }
}

// Dispatches this thread's messages (the hook's events come as messages)
// until the body has been told of `want` times; false after the timeout.
bool PumpUntilAnnounced(long want)
{
    const DWORD start = ::GetTickCount();
    while (g_bodyAnnouncements < want) {
        if (::GetTickCount() - start > kPageTimeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    return true;
}

// The number of the last probe::OnUiThread event that came to this thread.
LONG g_lastMark = 0;

void CALLBACK OnMark(HWINEVENTHOOK, DWORD, HWND, LONG, LONG childId, DWORD, DWORD)
{
    g_lastMark = childId;
}

// Lets every event that the wizard's thread has sent so far arrive: that
// thread handles what was posted to it before, makes the paints it owes and
// sends an event of its own, which comes to this thread after the others.
// False if it never came.
bool PumpUntilSettled()
{
    const LONG mark = probe::OnUiThread(g_dialog, &probe::PaintWhatIsOwed, g_dialog);
    const DWORD start = ::GetTickCount();
    while (mark == 0 || g_lastMark < mark) {
        if (mark == 0 || ::GetTickCount() - start > kPageTimeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    return true;
}

void PressNext()
{
    HWND next = ::GetDlgItem(g_dialog, kNextButtonId);
    ::PostMessageW(g_dialog, WM_COMMAND, MAKEWPARAM(kNextButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(next));
}

// Private bytes (PagefileUsage), through the kernel32 entry point of
// Windows 7 and Wine; -1 where there is none. Reported, not judged: the heap
// keeps what it once took.
long PrivateBytes()
{
    struct Counters {
        DWORD cb;
        DWORD PageFaultCount;
        SIZE_T PeakWorkingSetSize, WorkingSetSize, QuotaPeakPagedPoolUsage, QuotaPagedPoolUsage,
            QuotaPeakNonPagedPoolUsage, QuotaNonPagedPoolUsage, PagefileUsage, PeakPagefileUsage;
    };
    using Fn = BOOL(WINAPI*)(HANDLE, Counters*, DWORD);
    auto fn = win::KernelFunction<Fn>("K32GetProcessMemoryInfo");
    Counters c{};
    c.cb = sizeof(c);
    if (!fn || !fn(::GetCurrentProcess(), &c, sizeof(c))) return -1;
    return static_cast<long>(c.PagefileUsage);
}

long CountChildWindows()
{
    long count = 0;
    for (HWND h = ::GetWindow(g_dialog, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) ++count;
    return count;
}

struct Counts {
    probe::OwnedCounts owned;
    long gdiTable;
    long processScan;
    long children;
};

Counts Take()
{
    Counts c{};
    c.owned = probe::OwnedCounts::Take();
    c.gdiTable = support::CountGdiObjects();
    c.processScan = probe::ScanProcessHandles();
    c.children = CountChildWindows();
    return c;
}

void Write(FILE* out, const char* stage, const Counts& c)
{
    c.owned.Write(out, stage);
    std::fprintf(out, "%s.gdi_table=%ld\n%s.process_handle_scan=%ld\n%s.child_windows=%ld\n", stage, c.gdiTable, stage,
                 c.processScan, stage, c.children);
}

// WM_GETTEXT into buffers too small, just right and larger: the answer is
// the text cut to fit with its zero, and nothing is written past the
// buffer. Sent from this thread to the body on the wizard's.
bool TextAnswersStayInTheirBuffers(FILE* out, HWND body)
{
    const LRESULT length = ::SendMessageW(body, WM_GETTEXTLENGTH, 0, 0);
    std::wstring full(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(body, WM_GETTEXT, full.size(), reinterpret_cast<LPARAM>(&full[0]));
    full.resize(static_cast<size_t>(length));
    bool ok = length > 0;
    for (LRESULT units : {LRESULT{0}, LRESULT{1}, LRESULT{2}, LRESULT{10}, length, length + 1, length + 10}) {
        constexpr wchar_t kGuard = 0xFEFF;
        std::wstring buffer(static_cast<size_t>(units) + 4, kGuard);
        const LRESULT got =
            ::SendMessageW(body, WM_GETTEXT, static_cast<WPARAM>(units), reinterpret_cast<LPARAM>(&buffer[0]));
        const LRESULT want = units == 0 ? 0 : (units - 1 < length ? units - 1 : length);
        bool fine = got == want && buffer.compare(0, static_cast<size_t>(got), full, 0, static_cast<size_t>(got)) == 0;
        if (units > 0) fine = fine && buffer[static_cast<size_t>(got)] == L'\0';
        for (size_t i = static_cast<size_t>(units); i < buffer.size(); ++i) fine = fine && buffer[i] == kGuard;
        if (!fine)
            std::fprintf(out, "gettext_fault=buffer of %ld units, answer %ld\n", static_cast<long>(units),
                         static_cast<long>(got));
        ok = ok && fine;
    }
    return ok;
}

int FocusedId()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(g_uiThread, &info) || !info.hwndFocus) return -1;
    return info.hwndFocus == g_dialog ? 0 : ::GetDlgCtrlID(info.hwndFocus);
}

// Runs `count` page changes; the number that were told to readers in time.
int ChangePages(int count)
{
    int told = 0;
    for (int i = 0; i < count; ++i) {
        const long want = g_bodyAnnouncements + 1;
        PressNext();
        if (PumpUntilAnnounced(want)) ++told;
    }
    return told;
}

DWORD Measure(FILE* out, HWND dialog)
{
    g_dialog = dialog;
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, &OnNameChange,
                                           ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    HWINEVENTHOOK marks = ::SetWinEventHook(probe::kOnUiThreadEvent, probe::kOnUiThreadEvent, nullptr, &OnMark,
                                            ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    std::fprintf(out, "hook=%d\n", hook && marks ? 1 : 0);
    // Welcome (told, maybe before the hook was set), then the Windows 7
    // page; each further Next shows that page anew.
    std::fprintf(out, "settled_on_welcome=%d\n", PumpUntilSettled() ? 1 : 0);
    const long welcome = g_bodyAnnouncements;
    PressNext();
    const bool builtIn = PumpUntilAnnounced(welcome + 1);
    std::fprintf(out, "built_in_page=%d\n", builtIn ? 1 : 0);
    HWND body = nullptr;
    for (HWND h = ::GetWindow(g_dialog, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (IsBody(h)) body = h;
    }
    std::fprintf(out, "gettext_bounds_ok=%d\n", body && TextAnswersStayInTheirBuffers(out, body) ? 1 : 0);
    // The focus left on a text (as after an installer run on Windows, where
    // the dialog gives it back to the text it had on the installing page):
    // the new page puts it on its first visible button, its default hidden.
    HWND label = ::GetWindow(g_dialog, GW_CHILD);
    while (label && ::GetDlgCtrlID(label) != kMarkupControlId) label = ::GetWindow(label, GW_HWNDNEXT);
    ::SendMessageW(g_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(label), TRUE);
    std::fprintf(out, "focus_on_text=%d\n", FocusedId());
    ChangePages(1);
    std::fprintf(out, "focus_after_page_change=%d\n", FocusedId());

    ChangePages(kWarmUp);
    PumpUntilSettled();

    const Counts before = Take();
    const long bodyBefore = g_bodyAnnouncements, otherBefore = g_otherAnnouncements, namesBefore = g_namesRead;
    const long bytesBefore = PrivateBytes();
    const int told = ChangePages(kPageChanges);
    const bool settled = PumpUntilSettled();
    const Counts after = Take();
    const long bytesAfter = PrivateBytes();

    std::fprintf(out, "page_changes=%d\npage_changes_told=%d\nsettled=%d\n", kPageChanges, told, settled ? 1 : 0);
    std::fprintf(out, "body_announcements=%ld\nother_announcements=%ld\nbody_names_read=%ld\n",
                 g_bodyAnnouncements - bodyBefore, g_otherAnnouncements - otherBefore, g_namesRead - namesBefore);
    std::fprintf(out, "last_body_name_length=%u\n", static_cast<unsigned>(g_lastBodyName.size()));
    std::fprintf(out, "last_body_name_has_markup=%d\n", g_lastBodyName.find_first_of(L"<>") != std::wstring::npos);
    std::fprintf(out, "private_bytes_before=%ld\nprivate_bytes_after=%ld\n", bytesBefore, bytesAfter);
    Write(out, "before", before);
    Write(out, "after", after);
    if (hook) ::UnhookWinEvent(hook);
    if (marks) ::UnhookWinEvent(marks);
    ::PostMessageW(g_dialog, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

DWORD WINAPI Probe(LPVOID)
{
    ::CoInitialize(nullptr);
    const DWORD result = probe::RunProbe(g_outPath, g_uiThread, &Measure);
    ::CoUninitialize();
    return result;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR commandLine, int /*show*/)
{
    g_outPath = commandLine && *commandLine ? commandLine : L"page_probe.txt";
    g_uiThread = ::GetCurrentThreadId();
    return probe::RunProgramWithProbe(&Probe);
}
