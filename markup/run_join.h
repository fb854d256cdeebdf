// A word written across a tag ("<b>Guide</b>.", "<b>설명서</b>를",
// "<b>指南</b>。") is one word for the line breaker. Where no line may break
// between the end of one run and the start of the next, the next run's first
// word goes with the run's last word, and so on while each of those runs on
// into the run after it; the run's last word fits on a line only together
// with them, as the next run will find when it is laid out.
//
// A RunJoin reads the markup after the run being laid out, on copies of the
// scan and its state, and measures what follows the run's last word, each
// part in the font its own run is drawn in; then it selects the run's font
// again. It reads and measures only when the line breaker asks, which is once
// for a run whose last word runs on, or twice when that word moves down.
#pragma once

#include "markup/line_break_class.h"
#include "markup/log_font.h"
#include "markup/markup_scan.h"
#include "markup/markup_surface.h"
#include "markup/markup_text_state.h"
#include "markup/run_fonts.h"

#include <cstdint>

class RunJoin {
public:
    // next: the scan just past the run being laid out; text and format as
    // the scan left them for that run, and runFont the font it is drawn in.
    // All of them must stay as they are while the join is used.
    RunJoin(const MarkupScanner& next, const MarkupTextState& text, const MarkupRunFormat& format,
            const LogFont& runFont, RunFonts& fonts, MarkupSurface& surface)
        : next_(next), text_(text), format_(format), runFont_(runFont), fonts_(fonts), surface_(surface)
    {}
    RunJoin(const RunJoin&) = delete;
    RunJoin& operator=(const RunJoin&) = delete;

    struct Joined {
        bool joins = false;      // no line may break after the word
        std::int64_t width = 0;  // what the next runs add to it
    };

    // What goes on from the run's last word, whose last character is of
    // class last (the same word each time it is asked). The width is
    // measured until it reaches enough, the room the next run would find
    // after the word, or the parts that join end; asked again with more
    // room, it measures on from there.
    Joined After(LineBreakClass last, std::int64_t enough);

    // Runs read ahead for one word at most: a longer chain of runs with no
    // break between them is taken to fit after them, so that a text of
    // thousands of one-letter runs costs no more than a few for each.
    static constexpr int kMostRuns = 32;

private:
    const MarkupScanner next_;
    const MarkupTextState& text_;
    const MarkupRunFormat& format_;
    const LogFont& runFont_;
    RunFonts& fonts_;
    MarkupSurface& surface_;

    // The reading ahead, once asked: copies, so that the pass goes on as if
    // nothing had been read.
    bool started_ = false;
    bool ended_ = false;  // a break was found, or the markup or the chain ended
    MarkupScanner ahead_{std::wstring_view{}};
    MarkupTextState aheadText_;
    MarkupRunFormat aheadFormat_;
    LineBreakClass before_ = LineBreakClass::Other;  // the last character read so far
    int runs_ = 0;
    Joined found_;
};
