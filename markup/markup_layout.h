// One layout pass: scans the markup, draws each run word-wrapped into the
// surface's cache in the font its tags give it, draws rules and records a
// link rectangle for every hyperlink run. It takes the text, what the control
// hands over and the control's text state, and gives back what it found;
// it neither reads nor writes the control.
#pragma once

#include "markup/log_font.h"
#include "markup/markup_layout_state.h"
#include "markup/markup_surface.h"
#include "markup/markup_text_state.h"
#include "markup/named_colors.h"
#include "markup/pixel_geometry.h"
#include "markup/run_fonts.h"

#include <string_view>
#include <vector>

// What the control hands a layout pass.
struct MarkupLayoutInput {
    PixelRect client;    // the control's client rectangle
    int leftMargin = 0;  // between the client's edges and the text
    int rightMargin = 0;
    LogFont baseFont;          // the owner's, or the window's, DC's or system's font
    ColorValue textColor = 0;  // text outside any FONT COLOR
    ColorValue bkColor = 0;    // cells behind text outside any FONT BGCOLOR
    bool transparent = false;  // WS_EX_TRANSPARENT: text cells are not filled
    bool measuring = false;    // lay out without drawing text
    int yOffset = 0;           // added to the first baseline: vertical centring
    int textTop = 0;           // the text's extent so far, which the pass widens
    int textBottom = 0;
};

// What a layout pass found.
struct MarkupLayout {
    MarkupTextState textState;  // as the pass left it: the next pass goes on from it
    int linesDrawn = 0;         // lines that reached the cache (none when measuring)
    int baselineY = 0;          // where a further line would stand
    // The extent, widened by the lines of a measuring pass. The bottom also
    // moves down by every line advance, in a drawing pass as well: after a
    // centred paint it is the measured bottom plus the drawing pass's
    // advances. The fit check works the block's bottom out with that in mind.
    int textTop = 0;
    int textBottom = 0;
    std::vector<LinkRecord> links;  // one per run drawn inside an A HREF
    bool readSystemColor = false;   // a FONT named a system colour
};

// Lays out a text that is not empty. The cache must have been rebuilt. The
// runs' fonts come from fonts, which keeps them for the passes after; the
// last one used stays selected in the cache.
MarkupLayout LayOutMarkup(std::wstring_view windowText, const MarkupLayoutInput& input,
                          const MarkupTextState& textState, MarkupSurface& surface, RunFonts& fonts);
