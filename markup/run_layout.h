// The line breaker: lays one run out word-wrapped from the pen, breaking
// after blanks, at line feeds and where Chinese and Japanese allow it
// (NextWord), and draws its lines into the cache.
#pragma once

#include "markup/markup_layout_state.h"
#include "markup/markup_surface.h"

#include <string_view>

// Lays the run out from the pen (state.x) in the run's font, which must be
// selected, and leaves the pen where the run ends: after its last character,
// or at 0 when it ended at a line feed. Moves the baseline down line by line
// and the area's top to where the next run goes on. A run is skipped whole
// once the text is past the area's bottom.
void LayOutRun(std::wstring_view run, MarkupLayoutState& state, MarkupSurface& surface);
