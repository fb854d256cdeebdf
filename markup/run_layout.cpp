#include "markup/run_layout.h"

#include "markup/line_meter.h"
#include "markup/run_join.h"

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
    // The extent of text, from the measurement that made it the line; not
    // measured only when it is the blanks that led the run and no word fitted
    // after them.
    TextExtent extent;
    bool measured = false;
    LineEnd end = LineEnd::TextEnd;
    // The first word did not fit after the pen: the line was broken before
    // it, and this one starts at the left, breakHeight lower.
    bool brokeBefore = false;
    int breakHeight = 0;
};

// The room the next run finds after a line that ends at lineWidth: the
// very test it makes of its first word, from the pen this line leaves it.
std::int64_t RoomAfter(int left, int x, int lineWidth, int right)
{
    const int pen = ClampToInt(static_cast<std::int64_t>(left) + x + lineWidth);
    return static_cast<std::int64_t>(right) - pen - kRightSlack;
}

// Whether the run's last word, which ends the line at lineWidth and is
// wordWidth wide itself, must go down to the next line because what the
// next runs join onto it does not fit after it. Only when the whole of it
// would fit there: a word longer than a line breaks where it must, each run
// going on from the pen as far as it fits.
bool JoinedTooLong(RunJoin& join, LineBreakClass last, int left, int x, int lineWidth, int wordWidth, int right)
{
    const std::int64_t room = RoomAfter(left, x, lineWidth, right);
    const RunJoin::Joined joined = join.After(last, room);
    if (!joined.joins || joined.width < room) return false;
    const std::int64_t roomBelow = RoomAfter(left, 0, wordWidth, right);
    return join.After(last, roomBelow).width < roomBelow;
}

// Takes words from pos onto line while the line, measured whole after each
// word, stays narrower than the room from the pen to the area's right edge
// less the slack. The run's last word, when it runs on into the next runs
// (join), must leave room for what they join onto it as well. A word too
// wide even alone stands on the line by itself, unbroken; when the pen was
// not at the left, the line is broken before it first, and it is not tried
// again against the wider room there.
// pos is left where the next line starts. The meter measures the line after
// each word tried, mostly from one measurement for the whole line; nothing is
// measured for the empty end of a run at the left edge, which can neither be
// drawn nor break a line. A line that will not be drawn (firstWordOnly) is
// gathered only as far as decides whether it is empty and whether it broke
// before its first word; the rest of it could change nothing.
GatheredLine GatherLine(std::wstring_view text, std::size_t& pos, std::wstring line, int x, int left, int right,
                        LineMeter& meter, RunJoin* join, bool firstWordOnly)
{
    GatheredLine gathered;
    if (pos >= text.size() && line.empty() && x == 0) return gathered;
    for (;;) {
        const std::size_t beforeWord = pos;
        const MarkupWord& word = meter.TakeWord(pos);
        const bool endedAtLineFeed = word.endedAtLineFeed;
        const bool bareLineFeed = endedAtLineFeed && word.text == L" ";
        const bool runsOn = word.runsOn;
        const LineBreakClass last = word.lastClass;
        const std::size_t lineLength = line.size();
        line += word.text;
        const TextExtent ext = meter.Measure(line, pos);  // word is not valid past this
        bool tooLong = ext.cx >= static_cast<std::int64_t>(right) - x - kRightSlack;
        if (!tooLong && runsOn && join) {
            // The line's width before the word; blanks that led the run and
            // were never measured are counted with the word.
            const int before = lineLength > 0 && gathered.measured ? gathered.extent.cx : 0;
            tooLong = JoinedTooLong(*join, last, left, x, ext.cx, ext.cx - before, right);
        }
        if (tooLong && lineLength == 0) {
            if (x > 0) {
                gathered.brokeBefore = true;
                gathered.breakHeight = ext.cy;
                x = 0;
                // A bare line feed (or BR) that meets a full line has just
                // ended it; it must not also stand as an empty line.
                if (bareLineFeed) {
                    line.clear();
                    gathered.measured = false;
                    if (pos < text.size()) continue;
                    gathered.end = LineEnd::LineFeed;
                    break;
                }
            }
            tooLong = false;  // it stands alone, wider than the area
        }
        if (tooLong) {
            line.resize(lineLength);  // what it was, and measured as, before the word
            pos = beforeWord;
            gathered.end = LineEnd::Full;
            break;
        }
        gathered.extent = ext;
        gathered.measured = true;
        if (endedAtLineFeed) {
            gathered.end = LineEnd::LineFeed;
            break;
        }
        if (pos >= text.size()) {
            gathered.end = LineEnd::TextEnd;
            break;
        }
        if (firstWordOnly && !line.empty()) {
            gathered.end = LineEnd::Full;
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
// Each gathered line is drawn at the pen with the widths that measured it; a
// line whose descent would cross the bottom is neither drawn nor advanced
// past. A line advances the baseline by its own height, the height of this
// run's font, so a line that mixes fonts moves down by the font of its last
// run.

void LayOutRun(std::wstring_view run, MarkupLayoutState& s, MarkupSurface& surface, RunJoin* join)
{
    PixelRect& area = s.area;
    if (IsPastBottom(area)) {
        s.x = 0;
        return;
    }
    const FontMetrics& tm = s.runMetrics;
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

    LineMeter meter(run, surface, s.meterBuffers);
    for (;;) {
        // Below the bottom, a line outside a link is neither drawn nor moves
        // the baseline, and ends the run.
        const bool notDrawn = s.baselineY > lowestBaseline && !s.text.m_bInLink;
        GatheredLine line = GatherLine(run, pos, std::move(lead), x, area.left, area.right, meter, join, notDrawn);
        lead.clear();
        if (line.brokeBefore) {
            MoveDown(s, line.breakHeight);
            x = 0;
        }
        if (line.text.empty()) break;

        const TextExtent ext = line.measured ? line.extent : surface.MeasureText(line.text);
        const bool endsAtLineFeed = line.end == LineEnd::LineFeed;
        pen = endsAtLineFeed ? 0 : ClampToInt(static_cast<std::int64_t>(area.left) + x + ext.cx);
        if (s.baselineY <= lowestBaseline) {
            if (!s.measuring) {
                surface.DrawTextAt(AddClamped(area.left, x), s.baselineY, line.text, meter.EndsOf(line.text));
                ++s.linesDrawn;
            }
            // The run's last line stays open for the next run, unless a line
            // feed ended it.
            if (pos < run.size() || endsAtLineFeed) MoveDown(s, ext.cy);
        } else if (!s.text.m_bInLink) {
            // Nothing below this line is drawn or moves the baseline, and the
            // runs after this one are skipped; only a link's record would
            // read where the pen ends. So the rest goes unmeasured.
            pen = 0;
            break;
        }
        x = 0;
    }

    area.top = s.baselineY <= lowestBaseline ? s.baselineY : area.bottom;
    s.x = pen;
}
