// Where GDI draws text, read from pictures instead of asked of GDI's
// measurement, which may disagree with the drawing: for the checks that
// hold the markup control's lines to one ExtTextOutW of the same text. The
// program never needs it and links none of it.
#pragma once

#include "tools/support/dib_canvas.h"
#include "win/win32.h"

#include <string_view>

namespace support {

struct FoundText {
    bool found = false;  // drawn there exactly
    int x = 0;           // where its drawing starts (its pen, not its ink)
    int differ = 0;      // when not found: the fewest pixels that differed
};

// Where text, drawn alone by one ExtTextOutW in font with its baseline on
// baseline, stands in picture: the x within range of expectedX at which its
// ink and the picture's agree over every column it inks, pixel for pixel,
// in the rows of the font's cell on that baseline (ink being any colour but
// background), the one nearest expectedX. Pixels
// that ignore, when given, has ink at are left out, and so are the columns
// from its pen on past width, when width is given (what a glyph reaches out
// beyond its advance, the drawing of a next stretch may cover). A text that
// inks nothing is found at expectedX.
FoundText LocateDrawn(const DibCanvas& picture, DWORD background, HFONT font, std::wstring_view text, int baseline,
                      int expectedX, int range, const DibCanvas* ignore = nullptr, int width = -1);

// How far one ExtTextOutW of text in font moves the pen: where a glyph that
// follows it in the same call lands. False when that glyph is not found.
bool DrawnAdvance(HFONT font, std::wstring_view text, int& advance);

}  // namespace support
