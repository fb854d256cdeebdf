#include "markup/markup_layout.h"

#include "markup/entity_table.h"
#include "markup/markup_scan.h"
#include "markup/rule_pen.h"
#include "markup/run_fonts.h"
#include "markup/run_join.h"
#include "markup/run_layout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void ShiftArea(MarkupLayoutState& s, int dy)
{
    if (dy == 0) return;
    s.area.top = AddClamped(s.area.top, dy);
    s.area.bottom = AddClamped(s.area.bottom, dy);
    s.baselineY = AddClamped(s.baselineY, dy);
}

// The rectangle spans the run's one-line width and ends at the pen, so it
// encloses a run that stands on one line; a run that wrapped gets the same
// width, ending where the run ended.
void AddLinkRecord(std::wstring_view run, const FontMetrics& tm, MarkupLayoutState& s, MarkupSurface& surface)
{
    const TextExtent ext = surface.MeasureText(DecodeEntities(run));
    LinkRecord link;
    link.rect.right = s.x;
    link.rect.left = AddClamped(s.x, -ext.cx);
    link.rect.top = AddClamped(s.area.top, -tm.tmAscent);
    link.rect.bottom = AddClamped(link.rect.top, ext.cy);
    link.target = s.format.linkTarget;
    s.links.push_back(std::move(link));
}

// Drawn across the whole client width on the baseline of the new line (the
// run just drawn was the HR's line break); that line's text then moves down
// by the rule's width, so it overlaps the rule unless a BR follows the HR.
// The pen is fitted to the client; the height moves the text even when no
// line could be drawn. A measuring pass only moves the text.
void DrawPendingRule(MarkupLayoutState& s, MarkupSurface& surface)
{
    const int width = s.text.m_nRuleWidth;
    RulePen pen;
    if (!s.measuring && FitRulePen(width, s.area.top, s.client.top, s.client.bottom, pen)) {
        surface.DrawRule(pen.width, s.format.textColor, AddClamped(s.area.left, -s.leftMargin), pen.y,
                         AddClamped(s.area.right, s.rightMargin));
    }
    s.baselineY = AddClamped(s.baselineY, width);
    s.area.top = AddClamped(s.area.top, width);
    s.area.bottom = AddClamped(s.area.bottom, width);
    --s.text.m_nPendingRules;
    s.x = 0;
}

// The run's colours, given to the cache where they differ from what it has.
void UseRunColors(MarkupLayoutState& s, MarkupSurface& surface)
{
    if (!s.colorsSet || s.setTextColor != s.format.textColor) surface.SetTextColor(s.format.textColor);
    if (s.transparent) {
        if (!s.colorsSet) surface.SetTransparentBackground();
    } else if (!s.colorsSet || s.setBkColor != s.format.bkColor) {
        // Opaque cells: a FONT BGCOLOR shows as a band behind each line.
        surface.SetBkColor(s.format.bkColor);
    }
    s.colorsSet = true;
    s.setTextColor = s.format.textColor;
    s.setBkColor = s.format.bkColor;
}

// next: the scan just past the run, for what the runs after it join onto it.
void DrawRun(std::wstring_view run, const MarkupScanner& next, MarkupLayoutState& s, RunFonts& fonts,
             MarkupSurface& surface)
{
    ApplyStyleCounts(s.format.currentFont, s.text);
    const FontMetrics tm = fonts.Use(s.format.currentFont);
    s.runMetrics = tm;
    s.lastDescent = tm.tmDescent;

    // Half an ascent down for SUB, up for SUP, in the same font size; with
    // both open they cancel.
    const int half = tm.tmAscent / 2;
    int shift = 0;
    if (s.text.m_nSubscript != 0) shift += half;
    if (s.text.m_nSuperscript != 0) shift -= half;
    ShiftArea(s, shift);

    // A run past the bottom is not drawn: it needs no colours and no
    // centring. Its font still counts, for the baseline the pass reports.
    const bool pastBottom = IsPastBottom(s.area);
    if (!pastBottom) UseRunColors(s, surface);

    const int savedLeft = s.area.left;
    if (s.text.m_nCenter != 0 && !pastBottom) {
        // From the client's left edge, not the area's, and the line breaker
        // adds the pen to it: a second run on a centred line starts at its
        // own centring position plus the pen, not next to the first.
        const int w = surface.MeasureText(DecodeEntities(run)).cx;
        s.area.left = ClampToInt((static_cast<std::int64_t>(s.area.right) - s.area.left - w) / 2);
    }
    RunJoin join(next, s.text, s.format, s.format.currentFont, fonts, surface);
    LayOutRun(run, s, surface, &join);
    s.area.left = savedLeft;
    ShiftArea(s, -shift);

    if (s.text.m_bInLink) AddLinkRecord(run, tm, s, surface);
    if (s.text.m_nPendingRules != 0) DrawPendingRule(s, surface);
}

MarkupLayoutState StartingState(const MarkupLayoutInput& in, const MarkupTextState& textState)
{
    MarkupLayoutState s;
    s.text = textState;
    s.format.textColor = s.format.startTextColor = in.textColor;
    s.format.bkColor = s.format.startBkColor = in.bkColor;
    s.measuring = in.measuring;
    s.transparent = in.transparent;
    s.client = in.client;
    s.leftMargin = in.leftMargin;
    s.rightMargin = in.rightMargin;
    s.area.left = AddClamped(in.client.left, in.leftMargin);
    s.area.right = AddClamped(in.client.right, -in.rightMargin);
    s.area.top = in.client.top;
    s.area.bottom = in.client.bottom;
    s.x = 0;
    s.baselineY = in.client.top;
    s.textTop = in.textTop;
    s.textBottom = in.textBottom;
    return s;
}

}  // namespace

MarkupLayout LayOutMarkup(std::wstring_view windowText, const MarkupLayoutInput& input,
                          const MarkupTextState& textState, MarkupSurface& surface, RunFonts& fonts)
{
    const std::wstring markup = EncodeEntities(windowText);
    MarkupLayoutState s = StartingState(input, textState);

    // The open style tags of a state carried over from the last pass apply
    // to the base font itself, whatever weight it had.
    LogFont base = input.baseFont;
    ApplyStyleCounts(base, s.text);
    s.format.currentFont = s.format.baseFont = base;

    const FontMetrics tm = fonts.Use(base);
    s.lastDescent = tm.tmDescent;
    surface.SetBaselineAlignment();
    // The first baseline lies one ascent of the base font below the top.
    s.baselineY = AddClamped(s.baselineY, AddClamped(input.yOffset, tm.tmAscent));

    MarkupScanner scanner(markup);
    MarkupScanItem item;
    while (scanner.Next(s.text, s.format, item)) {
        if (item.kind == MarkupScanItem::Kind::FontSizeEnds) {
            // Even in the middle of a line, the text after it moves down.
            s.baselineY = AddClamped(s.baselineY, s.lastDescent);
        } else {
            DrawRun(item.run, scanner, s, fonts, surface);
        }
    }

    MarkupLayout found;

    found.textState = s.text;
    found.readSystemColor = s.format.readSystemColor;
    found.linesDrawn = s.linesDrawn;
    found.baselineY = s.baselineY;
    found.textTop = s.textTop;
    found.textBottom = s.textBottom;
    found.links = std::move(s.links);
    return found;
}
