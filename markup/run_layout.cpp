#include "markup/run_layout.h"

#include "markup/next_word.h"

#include <cstdint>
#include <string>

namespace {

// A line must stay this many pixels short of the area's right edge.
constexpr int kRightSlack = 2;

// ---- Gathering words into a line ---------------------------------------------

enum class LineEnd {
    TextEnd,   // the run has no more words
    LineFeed,  // its last word ended at a line feed (a BR or HR run is one)
    Full,      // the next word did not fit; it starts the next line
};

struct GatheredLine {
    std::wstring text;
    LineEnd end = LineEnd::TextEnd;
    // The first word did not fit after the pen: the line was broken before
    // it, and this one starts at the left, breakHeight lower.
    bool brokeBefore = false;
    int breakHeight = 0;
};

// Takes words from pos onto line while the line, measured whole after each
// word, stays narrower than the room from the pen to the area's right edge
// less the slack. A word too wide even alone stands on the line by itself,
// unbroken; when the pen was not at the left, the line is broken before it
// first, and it is not tried again against the wider room there.
// pos is left where the next line starts. One MeasureText per word tried.
GatheredLine GatherLine(std::wstring_view text, std::size_t& pos, std::wstring line, int x, int right,
                        MarkupSurface& surface)
{
    GatheredLine gathered;
    for (;;) {
        const std::size_t beforeWord = pos;
        const MarkupWord word = NextWord(text, pos);
        const std::size_t lineLength = line.size();
        line += word.text;
        const TextExtent ext = surface.MeasureText(line);
        bool tooLong = ext.cx >= static_cast<std::int64_t>(right) - x - kRightSlack;
        if (tooLong && lineLength == 0) {
            if (x > 0) {
                gathered.brokeBefore = true;
                gathered.breakHeight = ext.cy;
                x = 0;
                // A bare line feed (or BR) that meets a full line has just
                // ended it; it must not also stand as an empty line.
                if (word.endedAtLineFeed && word.text == L" ") {
                    line.clear();
                    if (pos < text.size()) continue;
                    gathered.end = LineEnd::LineFeed;
                    break;
                }
            }
            tooLong = false;  // it stands alone, wider than the area
        }
        if (tooLong) {
            line.resize(lineLength);
            pos = beforeWord;
            gathered.end = LineEnd::Full;
            break;
        }
        if (word.endedAtLineFeed) {
            gathered.end = LineEnd::LineFeed;
            break;
        }
        if (pos >= text.size()) {
            gathered.end = LineEnd::TextEnd;
            break;
        }
    }
    gathered.text = std::move(line);
    return gathered;
}

void MoveDown(MarkupLayoutState& s, int height)
{
    s.baselineY = AddClamped(s.baselineY, height);
    s.textBottom = AddClamped(s.textBottom, height);
}

}  // namespace

// ---- Placing the lines ---------------------------------------------------------
// Each gathered line is measured once more and drawn at the pen; a line whose
// descent would cross the bottom is neither drawn nor advanced past. A line
// advances the baseline by its own height, the height of this run's font, so
// a line that mixes fonts moves down by the font of its last run.

void LayOutRun(std::wstring_view run, MarkupLayoutState& s, MarkupSurface& surface)
{
    PixelRect& area = s.area;
    if (area.top >= AddClamped(area.bottom, -1)) {  // past the bottom already
        s.x = 0;
        return;
    }
    const FontMetrics tm = surface.GetFontMetrics();
    if (s.measuring) {
        const int top = AddClamped(s.baselineY, -tm.tmAscent);
        const int bottom = AddClamped(s.baselineY, tm.tmDescent);
        if (top < s.textTop) s.textTop = top;
        if (bottom > s.textBottom) s.textBottom = bottom;
    }
    const int lowestBaseline = AddClamped(area.bottom, -tm.tmDescent);

    int x = s.x;
    int pen = 0;  // where the run leaves the pen
    std::size_t pos = 0;
    // Leading blanks are kept only where the run continues a line.
    std::wstring lead;
    while (pos < run.size() && run[pos] == L' ') {
        ++pos;
        if (x != 0) lead += L' ';
    }

    for (;;) {
        GatheredLine line = GatherLine(run, pos, std::move(lead), x, area.right, surface);
        lead.clear();
        if (line.brokeBefore) {
            MoveDown(s, line.breakHeight);
            x = 0;
        }
        if (line.text.empty()) break;

        const TextExtent ext = surface.MeasureText(line.text);
        const bool endsAtLineFeed = line.end == LineEnd::LineFeed;
        pen = endsAtLineFeed ? 0 : ClampToInt(static_cast<std::int64_t>(area.left) + x + ext.cx);
        if (s.baselineY <= lowestBaseline) {
            if (!s.measuring) {
                surface.DrawTextAt(AddClamped(area.left, x), s.baselineY, line.text);
                ++s.linesDrawn;
            }
            // The run's last line stays open for the next run, unless a line
            // feed ended it.
            if (pos < run.size() || endsAtLineFeed) MoveDown(s, ext.cy);
        }
        x = 0;
    }

    area.top = s.baselineY <= lowestBaseline ? s.baselineY : area.bottom;
    s.x = pen;
}
