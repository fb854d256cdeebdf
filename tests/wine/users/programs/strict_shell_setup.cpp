// setup_strict_shell.exe: Setup.exe with the shell's ShellExecuteExW as
// Windows has it where Wine's differs, and a record of what Windows decides
// by at each launch.
//
// A launch in a folder that is not there: Windows starts a program in the
// folder the launch names (lpDirectory), and a folder that does not exist
// fails the launch (CreateProcess refuses it: ERROR_DIRECTORY); Wine's shell
// goes on in the process's own current directory instead.
//
// The consent prompt: on Vista and 7 a package that needs an administrator
// is started only after the user's consent, asked by a prompt that the
// shell shows in front only for a launch whose owner window (hwnd) is the
// window in front; a launch with no owner, from a process that is not in
// front, shows the prompt only as a flashing taskbar button. Wine has no
// prompt. So each launch appends, at its moment, one line to
// C:\shell_launches.txt: the owner window the launch names (the wizard,
// none, or another), and whether the wizard is then visible, minimised and
// the window in front.
//
// The way back after the installer: only the thread that owns the wizard
// can put the focus back into it (SetFocus acts on the caller's own
// windows), so the restore and the call to come to the front must be made
// by the wizard's own thread; the installer thread, which waited for the
// installer, cannot. Each call that shows the wizard again (ShowWindow with
// SW_SHOWNORMAL, SW_RESTORE or SW_SHOW) or asks for the front
// (SetForegroundWindow) appends a line "restore by=dialog|other" or
// "foreground by=dialog|other" to the same file, saying which thread made it.
//
// The program looks ShellExecuteExW up at run time, so its look-up is
// answered with the stand-in; ShowWindow and SetForegroundWindow it
// imports, and those imports are routed. Exit code 3 when a function is
// not there to route.
#include "program/corrivane_app.h"
#include "tools/support/import_route.h"
#include "win/win32.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace {

decltype(&::GetProcAddress) g_getProcAddress;
decltype(&::ShellExecuteExW) g_shellExecuteExW;
decltype(&::ShowWindow) g_showWindow;
decltype(&::SetForegroundWindow) g_setForegroundWindow;

BOOL CALLBACK FindWizard(HWND hwnd, LPARAM param)
{
    DWORD process = 0;
    wchar_t name[16] = {};
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process != ::GetCurrentProcessId() || !::GetClassNameW(hwnd, name, 16) || lstrcmpW(name, L"#32770") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}

HWND Wizard()
{
    HWND wizard = nullptr;
    ::EnumWindows(&FindWizard, reinterpret_cast<LPARAM>(&wizard));
    return wizard;
}

void Record(const char* line, int length)
{
    HANDLE file = ::CreateFileW(L"C:\\shell_launches.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
    ::CloseHandle(file);
}

void RecordLaunch(const SHELLEXECUTEINFOW& info)
{
    const HWND wizard = Wizard();
    const char* owner = !info.hwnd ? "none" : info.hwnd == wizard ? "wizard" : "other";
    char line[160];
    const int length =
        std::snprintf(line, sizeof(line), "launch owner=%s visible=%d iconic=%d foreground=%d\r\n", owner,
                      wizard && ::IsWindowVisible(wizard) ? 1 : 0, wizard && ::IsIconic(wizard) ? 1 : 0,
                      wizard && ::GetForegroundWindow() == wizard ? 1 : 0);
    Record(line, length);
}

// what by=dialog|other, when hwnd is the wizard: which thread asked.
void RecordCaller(const char* what, HWND hwnd)
{
    if (!hwnd || hwnd != Wizard()) return;
    const bool own = ::GetWindowThreadProcessId(hwnd, nullptr) == ::GetCurrentThreadId();
    char line[64];
    Record(line, std::snprintf(line, sizeof(line), "%s by=%s\r\n", what, own ? "dialog" : "other"));
}

BOOL WINAPI RecordedShowWindow(HWND hwnd, int command)
{
    if (command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOW) RecordCaller("restore", hwnd);
    return g_showWindow(hwnd, command);
}

BOOL WINAPI RecordedSetForegroundWindow(HWND hwnd)
{
    RecordCaller("foreground", hwnd);
    return g_setForegroundWindow(hwnd);
}

BOOL WINAPI StrictShellExecuteExW(SHELLEXECUTEINFOW* info)
{
    if (!info) return g_shellExecuteExW(info);
    RecordLaunch(*info);
    if (info->lpDirectory && *info->lpDirectory) {
        const DWORD attributes = ::GetFileAttributesW(info->lpDirectory);
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ::SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }
    return g_shellExecuteExW(info);
}

FARPROC WINAPI GetProcAddressWithStrictShell(HMODULE module, LPCSTR name)
{
    const FARPROC real = g_getProcAddress(module, name);
    // A name, not an ordinal (whose high word is zero).
    if (!real || HIWORD(reinterpret_cast<UINT_PTR>(name)) == 0 || std::strcmp(name, "ShellExecuteExW") != 0)
        return real;
    g_shellExecuteExW = reinterpret_cast<decltype(&::ShellExecuteExW)>(reinterpret_cast<void*>(real));
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&StrictShellExecuteExW));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    if (!support::RouteImport("kernel32.dll", "GetProcAddress", &GetProcAddressWithStrictShell, g_getProcAddress) ||
        !support::RouteImport("user32.dll", "ShowWindow", &RecordedShowWindow, g_showWindow) ||
        !support::RouteImport("user32.dll", "SetForegroundWindow", &RecordedSetForegroundWindow, g_setForegroundWindow))
        return 3;
    return RunProgram();
}
