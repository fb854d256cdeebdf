// Counting the GDI objects a process holds, where the system will not say:
// Wine answers 0 to GetGuiResources but hands out GDI handles with a zero
// high word, so asking every small handle value for its type finds them all.
// Header only, for the tools and test programs; the program links none of it.
#pragma once

#include "win/win32.h"

namespace support {

inline long CountGdiObjects()
{
    long count = 0;
    for (UINT_PTR value = 1; value <= 0xFFFF; ++value) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0) ++count;
    }
    return count;
}

}  // namespace support
