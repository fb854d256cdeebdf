// What the test builds of the wizard with a probe thread share: the program
// runs as shipped on its own thread while a probe thread waits for the
// wizard window, works on it and writes key=value lines to a file. Test
// builds only; nothing here is in Setup.exe.
#pragma once

#include "program/corrivane_app.h"
#include "tools/support/gdi_census.h"
#include "win/owned.h"
#include "win/win32.h"

#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace probe {

inline BOOL CALLBACK FindVisibleDialog(HWND hwnd, LPARAM param)
{
    wchar_t name[16] = {};
    if (::GetClassNameW(hwnd, name, 16) && lstrcmpW(name, L"#32770") == 0 && ::IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The process's kernel handles by a scan of the handle table, as Wine's
// GetProcessHandleCount answers 0: every value the table could give out, in
// its steps of 4.
inline long ScanProcessHandles()
{
    long count = 0;
    for (UINT_PTR value = 4; value <= 0x10000; value += 4) {
        DWORD flags = 0;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}

// ---- work on the wizard's own thread
//
// The probe thread hands the wizard's thread a piece of work through a
// message posted to the wizard window and a message hook on that thread:
// the hook runs the work when the thread takes the message from its queue,
// that is after everything posted before it, then sends the win event
// kOnUiThreadEvent (child id: the request's number) and signals the probe.
// A probe thread that catches that event out of context has, once it comes,
// every event the wizard's thread sent before it.

constexpr DWORD kOnUiThreadEvent = 0x01C6;  // in the range set aside for OEMs
constexpr DWORD kEventMs = 120000;          // a bound for an event that never comes

struct UiThreadWork {
    void (*work)(void* context) = nullptr;
    void* context = nullptr;
    LONG request = 0;
    HANDLE done = nullptr;
};

inline UiThreadWork& TheUiThreadWork()
{
    static UiThreadWork work;
    return work;
}

inline UINT UiThreadWorkMessage()
{
    static const UINT id = ::RegisterWindowMessageW(L"CorrivaneProbeUiThreadWork");
    return id;
}

inline LRESULT CALLBACK RunUiThreadWork(int code, WPARAM removal, LPARAM lParam)
{
    if (code == HC_ACTION && removal == PM_REMOVE) {
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        if (msg->message == UiThreadWorkMessage()) {
            UiThreadWork& w = TheUiThreadWork();
            if (w.work) w.work(w.context);
            ::NotifyWinEvent(kOnUiThreadEvent, msg->hwnd, OBJID_CLIENT, w.request);
            ::SetEvent(w.done);
            msg->message = WM_NULL;
        }
    }
    return ::CallNextHookEx(nullptr, code, removal, lParam);
}

// Runs work(context) on the thread of `dialog` once it has handled what was
// posted to it before, and waits for it; the request's number, or 0 when
// it was not done within timeoutMs.
inline LONG OnUiThread(HWND dialog, void (*work)(void*), void* context, DWORD timeoutMs = kEventMs)
{
    UiThreadWork& w = TheUiThreadWork();
    if (!w.done) w.done = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const DWORD thread = ::GetWindowThreadProcessId(dialog, nullptr);
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, &RunUiThreadWork, nullptr, thread);
    if (!hook || !w.done) return 0;
    w.work = work;
    w.context = context;
    ++w.request;
    ::PostMessageW(dialog, UiThreadWorkMessage(), 0, 0);
    const bool ran = ::WaitForSingleObject(w.done, timeoutMs) == WAIT_OBJECT_0;
    ::UnhookWindowsHookEx(hook);
    return ran ? w.request : 0;
}

// Work for OnUiThread (context: the wizard window): the paints the window
// still owes, made now, so that nothing is half drawn when the probe counts.
inline void PaintWhatIsOwed(void* dialog)
{
    ::RedrawWindow(static_cast<HWND>(dialog), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The number of threads of this process.
inline long CountThreads()
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    long count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == ::GetCurrentProcessId()) ++count;
    }
    ::CloseHandle(snapshot);
    return count;
}

// What the window layer owns of every handle kind at one moment.
struct OwnedCounts {
    long live[static_cast<int>(win::HandleKind::Count)] = {};

    static OwnedCounts Take()
    {
        OwnedCounts c;
        for (int k = 0; k < static_cast<int>(win::HandleKind::Count); ++k)
            c.live[k] = win::LiveHandles(static_cast<win::HandleKind>(k));
        return c;
    }

    // One "STAGE.owned.KIND=N" line a kind.
    void Write(FILE* out, const char* stage) const
    {
        for (int k = 0; k < static_cast<int>(win::HandleKind::Count); ++k)
            std::fprintf(out, "%s.owned.%s=%ld\n", stage, win::HandleKindName(static_cast<win::HandleKind>(k)),
                         live[k]);
    }
};

// The wizard window of the program's thread, once it is shown; null after
// 20 s without one.
inline HWND WaitForWizard(DWORD uiThread)
{
    HWND dialog = nullptr;
    for (int i = 0; i < 200 && !dialog; ++i) {
        ::Sleep(100);
        ::EnumThreadWindows(uiThread, &FindVisibleDialog, reinterpret_cast<LPARAM>(&dialog));
    }
    return dialog;
}

// Opens the output file, finds the wizard and hands both to work; an
// "error=" line when there is no wizard window.
template <typename Work> DWORD RunProbe(const std::wstring& outPath, DWORD uiThread, Work work)
{
    FILE* out = _wfopen(outPath.c_str(), L"w");
    if (!out) return 1;
    // Each line on disk as it is written: a probe stopped halfway still
    // says how far it came.
    std::setvbuf(out, nullptr, _IONBF, 0);
    const HWND dialog = WaitForWizard(uiThread);
    if (!dialog) {
        std::fputs("error=no wizard window\n", out);
        std::fclose(out);
        return 1;
    }
    const DWORD result = work(out, dialog);
    std::fclose(out);
    return result;
}

// The program on this thread, the probe on another; the probe gets 5 s to
// finish after the program has ended.
inline int RunProgramWithProbe(LPTHREAD_START_ROUTINE probe)
{
    HANDLE thread = ::CreateThread(nullptr, 0, probe, nullptr, 0, nullptr);
    const int code = RunProgram();
    if (thread) {
        ::WaitForSingleObject(thread, 5000);
        ::CloseHandle(thread);
    }
    return code;
}

// What a probe program's entry point hands over: the output file, the
// program's thread, and the work.
using ProbeWork = DWORD (*)(FILE* out, HWND dialog);
struct ProbeProgram {
    std::wstring outPath;
    DWORD uiThread = 0;
    ProbeWork work = nullptr;
};

inline ProbeProgram& TheProbeProgram()
{
    static ProbeProgram program;
    return program;
}

// The thread the wizard runs on.
inline DWORD UiThread()
{
    return TheProbeProgram().uiThread;
}

inline DWORD WINAPI ProbeThread(LPVOID)
{
    const ProbeProgram& p = TheProbeProgram();
    return RunProbe(p.outPath, p.uiThread, p.work);
}

// A probe program's whole wWinMain: the program on this thread, and work on
// a probe thread once the wizard shows, writing to the file the command line
// names (defaultName without one).
inline int RunProbeProgram(PWSTR commandLine, const wchar_t* defaultName, ProbeWork work)
{
    ProbeProgram& p = TheProbeProgram();
    p.outPath = commandLine && *commandLine ? commandLine : defaultName;
    p.uiThread = ::GetCurrentThreadId();
    p.work = work;
    return RunProgramWithProbe(&ProbeThread);
}

}  // namespace probe
