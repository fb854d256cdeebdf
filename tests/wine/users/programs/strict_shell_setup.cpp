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
// The program looks the function up at run time, so its look-up is
// answered with the stand-in. Exit code 3 when the program imports no
// GetProcAddress to route.
#include "program/corrivane_app.h"
#include "tools/support/import_route.h"
#include "win/win32.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace {

decltype(&::GetProcAddress) g_getProcAddress;
decltype(&::ShellExecuteExW) g_shellExecuteExW;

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

void RecordLaunch(const SHELLEXECUTEINFOW& info)
{
    HWND wizard = nullptr;
    ::EnumWindows(&FindWizard, reinterpret_cast<LPARAM>(&wizard));
    const char* owner = !info.hwnd ? "none" : info.hwnd == wizard ? "wizard" : "other";
    char line[160];
    const int length =
        std::snprintf(line, sizeof(line), "launch owner=%s visible=%d iconic=%d foreground=%d\r\n", owner,
                      wizard && ::IsWindowVisible(wizard) ? 1 : 0, wizard && ::IsIconic(wizard) ? 1 : 0,
                      wizard && ::GetForegroundWindow() == wizard ? 1 : 0);
    HANDLE file = ::CreateFileW(L"C:\\shell_launches.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
    ::CloseHandle(file);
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
    if (!support::RouteImport("kernel32.dll", "GetProcAddress", &GetProcAddressWithStrictShell, g_getProcAddress))
        return 3;
    return RunProgram();
}
