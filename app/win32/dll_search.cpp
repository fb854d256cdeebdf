#include "app/win32/dll_search.h"

#include "win/win32.h"

namespace {

using SetDllDirectoryFn = BOOL(WINAPI*)(LPCWSTR);
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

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
}
