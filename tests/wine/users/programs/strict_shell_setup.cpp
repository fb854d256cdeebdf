// setup_strict_shell.exe: Setup.exe with the shell's ShellExecuteExW as
// Windows has it for a folder that is not there. Windows starts a program
// in the folder the launch names (lpDirectory), and a folder that does not
// exist fails the launch (CreateProcess refuses it: ERROR_DIRECTORY); Wine's
// shell goes on in the process's own current directory instead. The program
// looks the function up at run time, so its look-up is answered with the
// stand-in. Exit code 3 when the program imports no GetProcAddress to route.
#include "program/corrivane_app.h"
#include "tools/support/import_route.h"
#include "win/win32.h"

#include <shellapi.h>

#include <cstring>

namespace {

decltype(&::GetProcAddress) g_getProcAddress;
decltype(&::ShellExecuteExW) g_shellExecuteExW;

BOOL WINAPI StrictShellExecuteExW(SHELLEXECUTEINFOW* info)
{
    if (info && info->lpDirectory && *info->lpDirectory) {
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
