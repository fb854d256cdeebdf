// Functions of system DLLs looked up at run time rather than imported: what
// Windows XP SP2 lacks must not stop the program from starting, and some
// DLLs are loaded only once the DLL search path is safe.
#pragma once

#include "win/win32.h"

namespace win {

// GetProcAddress(module, name) as a pointer of type Fn, which must be the
// function's true type; null when module is null or lacks the function.
template <typename Fn> Fn RunTimeFunction(HMODULE module, const char* name)
{
    if (!module) return nullptr;
    // Through void*: a FARPROC does not convert to another function type
    // without the compiler's warning.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// A function of KERNEL32, which every process has loaded, so no library is
// loaded (and no search path walked) for it.
template <typename Fn> Fn KernelFunction(const char* name)
{
    return RunTimeFunction<Fn>(::GetModuleHandleW(L"kernel32.dll"), name);
}

}  // namespace win
