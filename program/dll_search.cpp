#include "program/dll_search.h"

#include "win/run_time_function.h"
#include "win/system_path.h"
#include "win/win32.h"

namespace {

using SetDllDirectoryFn = BOOL(WINAPI*)(LPCWSTR);
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// No known DLLs, yet the themed buttons bring them in by base name (uxtheme
// for the visual styles, msimg32 for its blending) from inside system code.
// Where SetDefaultDllDirectories is missing (XP, Vista, an un-updated 7) such
// a lookup still tries the program's folder first; a module already loaded
// answers any later lookup of its base name, so they are loaded here, by
// their full system path, before anything asks for them, their own
// dependencies looked for in the system directory.
constexpr const wchar_t* kPreloaded[] = {L"uxtheme.dll", L"msimg32.dll"};

}  // namespace

void LimitDllSearchPath()
{
    // Both are looked up: the first came with XP SP1, the second with an
    // update of Windows 7 and with Windows 8. An empty string takes the
    // current directory out of the search order.
    if (auto setDllDirectory = win::KernelFunction<SetDllDirectoryFn>("SetDllDirectoryW")) setDllDirectory(L"");
    if (auto setDefault = win::KernelFunction<SetDefaultDllDirectoriesFn>("SetDefaultDllDirectories"))
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);

    // Kept for the whole run, like comctl32. A system without the DLL simply
    // has nothing to preload.
    for (const wchar_t* name : kPreloaded) win::LoadSystemModule(name);
}
