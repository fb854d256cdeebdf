// The markup scan: walks encoded markup from the front, applies each tag to
// the text state and the run format, and hands back every run of text as it
// is reached. The layout asks for one item at a time and draws each run
// before it asks for the next, so the state it sees is that of its run.
#pragma once

#include "markup/log_font.h"
#include "markup/markup_text_state.h"
#include "markup/named_colors.h"

#include <cstddef>
#include <string>
#include <string_view>

// The formatting that tags give the runs of one layout pass. The pass sets it
// up before the first tag; unlike the text state it never outlives the pass.
struct MarkupRunFormat {
    LogFont currentFont;            // what the next run is drawn in, before the style counts
    LogFont baseFont;               // what "</FONT>" and "</CODE>" go back to
    ColorValue textColor = 0;       // FONT COLOR
    ColorValue bkColor = 0;         // FONT BGCOLOR: the cells behind the text
    ColorValue startTextColor = 0;  // what "</FONT>" goes back to
    ColorValue startBkColor = 0;
    std::wstring linkTarget;   // of the last A HREF; stays after "</A>"
    bool sizeChanged = false;  // a FONT SIZE is in force
    // A FONT named a system colour, which the next pass may read otherwise.
    bool readSystemColor = false;
};

struct MarkupScanItem {
    enum class Kind {
        Run,           // a text run, or "\r\n" for BR and HR (m_bLineBreakRun set)
        FontSizeEnds,  // "</FONT>" ended a SIZE: the line goes on one descent lower
    };
    Kind kind = Kind::Run;
    std::wstring_view run;  // a view into the markup, or the line-break run
};

// The font a run is drawn in: the style counts decide weight, italic,
// underline and strike-out; the font takes the low byte of each count, so
// 256 open U tags draw no underline.
void ApplyStyleCounts(LogFont& lf, const MarkupTextState& state);

class MarkupScanner {
public:
    explicit MarkupScanner(std::wstring_view markup) : markup_(markup) {}

    // Applies the tags up to the next item and hands it over; false at the
    // end of the markup. The last run's line-break flag is cleared first,
    // as that run has been drawn by now. A FONT, A HREF or HR tag that is
    // never closed by a '>' ends the scan: the rest of the markup, tag
    // included, becomes one last text run.
    bool Next(MarkupTextState& state, MarkupRunFormat& format, MarkupScanItem& item);

private:
    std::wstring_view markup_;
    std::size_t pos_ = 0;  // units consumed; the scan is over when all are
};
