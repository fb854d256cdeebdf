// Everything one layout pass reads and changes, in one place. The pass makes
// it from what the control hands over (markup_layout.h), works on it run by
// run, and gives back what it found; only the text state came from the
// control and goes back to it.
#pragma once

#include "markup/line_meter.h"
#include "markup/markup_scan.h"
#include "markup/markup_surface.h"
#include "markup/markup_text_state.h"
#include "markup/pixel_geometry.h"

#include <string>
#include <vector>

// A hyperlink run as drawn: where, and what it opens.
struct LinkRecord {
    PixelRect rect;       // client coordinates
    std::wstring target;  // the A HREF target in force when the run was drawn
};

struct MarkupLayoutState {
    MarkupTextState text;      // tag counts and flags, carried from pass to pass
    MarkupRunFormat format;    // font, colours and link target the tags give the runs
    bool measuring = false;    // lay out without drawing text (vertical centring's first pass)
    bool transparent = false;  // text cells get no background: the control is WS_EX_TRANSPARENT
    PixelRect client;          // the control's client rectangle: rules span it and show only within it
    int leftMargin = 0;        // between the client's edges and the text
    int rightMargin = 0;
    // Where lines go: the client less the margins. SUB and SUP shift it for
    // one run and rules move it down; after each run its top is the baseline
    // where the next run goes on, or its bottom once the text is past it.
    PixelRect area;
    int x = 0;               // the pen: where the next run starts on the current line
    int baselineY = 0;       // baseline of the line being laid out
    int textTop = 0;         // highest line top seen in a measuring pass
    int textBottom = 0;      // lowest line bottom seen in a measuring pass, plus every line advance
    FontMetrics runMetrics;  // of the font of the run being laid out
    // The colours the cache was last given in this pass, once it was given any.
    bool colorsSet = false;
    ColorValue setTextColor = 0;
    ColorValue setBkColor = 0;
    int lastDescent = 0;            // of the last run's font: what the end of a FONT SIZE moves the baseline by
    int linesDrawn = 0;             // lines that reached the cache
    std::vector<LinkRecord> links;  // one per run drawn inside an A HREF, in drawing order
    LineMeterBuffers meterBuffers;  // the line breaker's, reused from run to run
};
