// plant_control.exe [--narrow] NAME.dll...: loads each DLL by its bare name,
// as any program does that trusts the default search order, and prints
// "NAME=path" of the module that answered (or "NAME=none"). With --narrow it
// first narrows the search path exactly as Setup.exe does at start.
//
// Without --narrow it shows that planting works on this loader at all, so a
// test that finds Setup.exe untouched by the same planted files means
// something.
#include "program/dll_search.h"
#include "win/win32.h"

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    int first = 1;
    if (argc > 1 && std::wcscmp(argv[1], L"--narrow") == 0) {
        LimitDllSearchPath();
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        // A planted copy refuses to load (its DllMain fails), so the module
        // is looked at only when a system copy answered.
        HMODULE module = ::LoadLibraryW(argv[i]);
        wchar_t path[MAX_PATH] = L"none";
        if (module) ::GetModuleFileNameW(module, path, MAX_PATH);
        std::printf("%ls=%ls\n", argv[i], path);
        if (module) ::FreeLibrary(module);
    }
    return 0;
}
