// The hand cursor links show: cursor 106 of winhlp32.exe in the Windows
// directory, copied so that it outlives the file.
#pragma once

#include "win/handles.h"

namespace markup_win32 {

// Our own copy of the cursor, or an empty one where the file or its cursor
// is missing (links then keep the ordinary cursor).
win::Cursor LoadHandCursor();

}  // namespace markup_win32
