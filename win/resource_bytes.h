// The bytes of a resource of a loaded module.
#pragma once

#include "win/win32.h"

namespace win {

// Resources stay mapped as long as their module: nothing to free, and the
// bytes are good until the module is unloaded.
struct ResourceBytes {
    const void* data = nullptr;  // null: no such resource
    DWORD size = 0;
};

// FindResourceExW, LoadResource, LockResource and SizeofResource for the
// resource `name` of `type` in `language`. The system's own choice applies
// when there is no resource in exactly that language: the neutral language
// (0, the default) takes whichever the system prefers.
ResourceBytes ReadResourceBytes(HMODULE module, const wchar_t* type, const wchar_t* name,
                                WORD language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));

}  // namespace win
