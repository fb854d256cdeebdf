// What a program of ours draws its text in: each ExtTextOutW and TextOutW
// of its own that draws text is routed through its import table (as
// gdi_call_counter.h routes them) and written down with the font the DC
// has selected at that moment, as GDI gives it back: the font's LOGFONT,
// the DC's face and the font's metrics. So a check sees the font a word
// was really drawn in, not the one the code meant to ask for. For the
// tools; the program links none of it.
#pragma once

#include "win/win32.h"

#include <string>
#include <vector>

namespace support {

struct DrawnText {
    int x = 0;
    int y = 0;
    std::wstring text;  // its first kDrawnTextUnits units
    LOGFONTW font = {};
    std::wstring face;
    TEXTMETRICW metrics = {};
};

// Kept of each draw, and how many draws are kept: enough to tell words
// apart, and bounded for a text of a million units.
constexpr size_t kDrawnTextUnits = 40;
constexpr size_t kDrawnTextsKept = 64;

// Routes the program's imports of the two functions, once (after
// CountGdiCalls, if that is wanted too: the counter is then called on);
// returns the names of those it does not import ("" when both).
std::string WitnessDrawnText();

// Forgets what was drawn so far.
void ForgetDrawnText();

// The first kDrawnTextsKept draws since, in order.
std::vector<DrawnText> DrawnTexts();

}  // namespace support
