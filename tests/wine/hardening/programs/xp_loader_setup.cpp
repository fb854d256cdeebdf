// setup_xp_loader.exe: Setup.exe as it runs on a system whose kernel32 has
// no SetDefaultDllDirectories (Windows XP, Vista, 7 without its update),
// which Wine always has: the program's own look-up of that function finds
// nothing. Everything else is the program as shipped. Exit code 3 when the
// program imports no GetProcAddress to route, so that a row never passes
// on a system the program did not see.
#include "program/corrivane_app.h"
#include "tools/support/import_route.h"
#include "win/win32.h"

#include <cstring>

namespace {

decltype(&::GetProcAddress) g_getProcAddress;

FARPROC WINAPI GetProcAddressWithoutDefaultDirectories(HMODULE module, LPCSTR name)
{
    // A name, not an ordinal (whose high word is zero).
    if (HIWORD(reinterpret_cast<UINT_PTR>(name)) != 0 && std::strcmp(name, "SetDefaultDllDirectories") == 0) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return g_getProcAddress(module, name);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    if (!support::RouteImport("kernel32.dll", "GetProcAddress", &GetProcAddressWithoutDefaultDirectories,
                              g_getProcAddress))
        return 3;
    return RunProgram();
}
