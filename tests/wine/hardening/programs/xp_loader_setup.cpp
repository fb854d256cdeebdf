// setup_xp_loader.exe: Setup.exe as it runs on a system whose kernel32 has
// no SetDefaultDllDirectories (Windows XP, Vista, 7 without its update),
// which Wine always has. Two things of such a loader, both through the
// program's own imports:
//   - its look-up of SetDefaultDllDirectories finds nothing;
//   - LoadLibraryExW refuses every LOAD_LIBRARY_SEARCH_* flag with
//     ERROR_INVALID_PARAMETER, as those systems do (Wine takes them).
// Everything else is the program as shipped. Exit code 3 when the program
// imports either function not to route, so that a row never passes on a
// system the program did not see.
#include "program/corrivane_app.h"
#include "tools/support/import_route.h"
#include "win/system_module_flags.h"
#include "win/win32.h"

#include <cstring>

namespace {

decltype(&::GetProcAddress) g_getProcAddress;
decltype(&::LoadLibraryExW) g_loadLibraryExW;

FARPROC WINAPI GetProcAddressWithoutDefaultDirectories(HMODULE module, LPCSTR name)
{
    // A name, not an ordinal (whose high word is zero).
    if (HIWORD(reinterpret_cast<UINT_PTR>(name)) != 0 && std::strcmp(name, "SetDefaultDllDirectories") == 0) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return g_getProcAddress(module, name);
}

HMODULE WINAPI LoadLibraryExWithoutSearchFlags(LPCWSTR file, HANDLE reserved, DWORD flags)
{
    if (flags & win::kLoadLibrarySearchFlags) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return g_loadLibraryExW(file, reserved, flags);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    if (!support::RouteImport("kernel32.dll", "GetProcAddress", &GetProcAddressWithoutDefaultDirectories,
                              g_getProcAddress) ||
        !support::RouteImport("kernel32.dll", "LoadLibraryExW", &LoadLibraryExWithoutSearchFlags, g_loadLibraryExW))
        return 3;
    return RunProgram();
}
