// Device-independent bitmaps for the tools that read pixels back. In a file
// of its own so that the program, which never needs one, links none of it.
#pragma once

#include "win/gdi.h"

namespace win {

// A top-down 32-bit DIB section of the screen's kind; *bits gets its pixels
// (rows from the top, four bytes a pixel), null when it could not be made.
Bitmap CreateTopDownDib(int width, int height, void** bits);

}  // namespace win
