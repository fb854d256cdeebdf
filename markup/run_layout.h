// The line breaker: lays one run out word-wrapped from the pen, breaking
// after blanks, at line feeds and where Chinese and Japanese allow it
// (NextWord), never between runs where none of these is, and draws its
// lines into the cache.
#pragma once

#include "markup/markup_layout_state.h"
#include "markup/markup_surface.h"

#include <string_view>

// Once the text is past the area's bottom, every later run is skipped whole.
inline bool IsPastBottom(const PixelRect& area)
{
    return area.top >= AddClamped(area.bottom, -1);
}

class RunJoin;

// Lays the run out from the pen (state.x) in the run's font, which must be
// selected and whose metrics are state.runMetrics, and leaves the pen where
// the run ends: after its last character, or at 0 when it ended at a line
// feed. Moves the baseline down line by line and the area's top to where the
// next run goes on. A run is skipped whole once the text is past the area's
// bottom; the run that crosses it is measured no further than its first line
// that does not fit, unless it is a link, whose record needs the pen.
// join, when given, tells what the runs after this one join onto its last
// word where no line may break between them: that word then fits only
// together with them, or it starts the next line, so that the next run does
// not have to break where no break is.
void LayOutRun(std::wstring_view run, MarkupLayoutState& state, MarkupSurface& surface, RunJoin* join);
