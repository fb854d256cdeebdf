#include "app/win32/dll_search.h"

#include "win/win32.h"

#include <string>

namespace {

using SetDllDirectoryFn = BOOL(WINAPI*)(LPCWSTR);
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

// No known DLLs, yet the themed buttons bring them in by base name (uxtheme
// for the visual styles, msimg32 for its blending) from inside system code.
// Where SetDefaultDllDirectories is missing (XP, Vista, an un-updated 7) such
// a lookup still tries the program's folder first; a module already loaded
// answers any later lookup of its base name, so they are loaded here, by
// their full system path, before anything asks for them.
constexpr const wchar_t* kPreloaded[] = {L"uxtheme.dll", L"msimg32.dll"};

template <typename Fn>
Fn KernelFunction(HMODULE kernel, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(kernel, name)));
}

}  // namespace

void LimitDllSearchPath()
{
    // Both are looked up: the first came with XP SP1, the second with an
    // update of Windows 7 and with Windows 8.
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    if (!kernel)
        return;
    // An empty string takes the current directory out of the search order.
    if (auto setDllDirectory = KernelFunction<SetDllDirectoryFn>(kernel, "SetDllDirectoryW"))
        setDllDirectory(L"");
    if (auto setDefault = KernelFunction<SetDefaultDllDirectoriesFn>(kernel, "SetDefaultDllDirectories"))
        setDefault(kSearchSystem32);

    wchar_t system[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    for (const wchar_t* name : kPreloaded) {
        const std::wstring path = std::wstring(system, length) + L"\\" + name;
        // Deliberately never freed: kept for the whole run, like comctl32.
        // A system without the DLL simply has nothing to preload.
        ::LoadLibraryW(path.c_str());
    }
}
