#include "win/handles.h"

namespace win {

Module LoadModule(const wchar_t* path)
{
    return Module(::LoadLibraryW(path));
}

Module LoadModuleAsData(const wchar_t* path)
{
    return Module(::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

Cursor DuplicateCursor(HCURSOR cursor)
{
    if (!cursor) return Cursor();
    // CopyIcon copies cursors too: the copy keeps its hot spot.
    return Cursor(reinterpret_cast<HCURSOR>(::CopyIcon(reinterpret_cast<HICON>(cursor))));
}

}  // namespace win
