// Routing a program's own import of a system function through a stand-in:
// the slot of dll!name in the program's import table is pointed at the
// stand-in, which gets the real function to call on. For test builds of the
// program (counting its calls, showing it a system without a function) and
// for the tools; the program links none of it.
#pragma once

#include "win/win32.h"

namespace support {

// The import slot of dll!name in this program's main module, or null.
void** ImportSlot(const char* dll, const char* name);

// Puts standIn into the slot of dll!name and keeps the real function in
// `real`; false when the program does not import it.
template <typename Fn> bool RouteImport(const char* dll, const char* name, Fn standIn, Fn& real)
{
    void** slot = ImportSlot(dll, name);
    if (!slot) return false;
    DWORD old = 0;
    if (!::VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old)) return false;
    real = reinterpret_cast<Fn>(*slot);
    *slot = reinterpret_cast<void*>(standIn);
    ::VirtualProtect(slot, sizeof(void*), old, &old);
    return true;
}

}  // namespace support
