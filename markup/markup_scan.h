// The markup scan: walks encoded markup from the front, applies each tag to
// the text state and hands every run of text to a sink as it is reached.
#pragma once

#include "markup/log_font.h"
#include "markup/markup_text_state.h"
#include "markup/named_colors.h"

#include <string>
#include <string_view>

// State that lives for one layout pass.
struct MarkupPassState {
    LogFont currentFont;
    LogFont baseFont;             // what "</FONT>" and "</CODE>" go back to
    ColorValue textColor = 0;
    ColorValue bkColor = 0;
    ColorValue startTextColor = 0;  // what "</FONT>" goes back to
    ColorValue startBkColor = 0;
    std::wstring linkTarget;
    bool sizeChanged = false;     // a FONT SIZE is in force
};

class MarkupRunSink {
public:
    virtual ~MarkupRunSink() = default;
    // A text run, or "\r\n" for BR and HR (with m_bLineBreakRun set).
    virtual void DrawRun(std::wstring_view run) = 0;
    // "</FONT>" ended a SIZE: the next line starts one descent lower.
    virtual void EndFontSize() = 0;
};

// Runs the scan to the end of the markup. A FONT, A HREF or HR tag that is
// never closed by a '>' ends the scan: the rest of the markup, tag included,
// becomes one last text run.
void ScanMarkup(std::wstring_view markup, MarkupTextState& state, MarkupPassState& pass,
                MarkupRunSink& sink);

// Decimal reading of SIZE values: leading white space, an optional sign, the
// digits up to the first other character; no digits read as 0; saturating.
int ReadMarkupInt(std::wstring_view text);
