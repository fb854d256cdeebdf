// One layout pass: scan the markup, draw each run word-wrapped into the
// cache with a font made for it, draw rules, record link rectangles, then
// copy the cache to the target.

#include "markup/app_command.h"
#include "markup/entity_table.h"
#include "markup/markup_scan.h"
#include "markup/markup_static.h"
#include "markup/next_word.h"
#include "markup/rule_pen.h"

#include <cstdint>

namespace {

void ApplyStyleCounters(LogFont& lf, const MarkupTextState& s)
{
    lf.lfWeight = s.m_nBold != 0 ? kFontWeightBold : kFontWeightNormal;
    lf.lfItalic = static_cast<std::uint8_t>(s.m_nItalic & 0xFF);
    lf.lfUnderline = static_cast<std::uint8_t>(s.m_nUnderline & 0xFF);
    lf.lfStrikeOut = static_cast<std::uint8_t>(s.m_nStrikeOut & 0xFF);
}

}  // namespace

// ---- The pass ----------------------------------------------------------------
// Holds what lives for one pass and draws each run the scan hands over.

class MarkupPass final : public MarkupRunSink {
public:
    MarkupPass(CMarkupStatic& control, bool transparent) : c_(control), s_(control.m_surface), transparent_(transparent) {}

    MarkupPassState state;
    PixelRect area;
    int x = 0;
    int clientTop = 0;  // the rows a rule can show on
    int clientBottom = 0;

    // Makes a font for the description and selects it in place of the
    // previous one; a font that cannot be made leaves the cache's own font.
    void UseFont(const LogFont& lf)
    {
        ReleaseFont();
        font_ = s_.MakeFont(lf);
        if (font_) displaced_ = s_.SelectCacheFont(font_);
    }

    void ReleaseFont()
    {
        if (!font_) return;
        s_.SelectCacheFont(displaced_);
        s_.DestroyFont(font_);
        font_ = 0;
    }

    void SetLastDescent(int descent) { lastDescent_ = descent; }

    void DrawRun(std::wstring_view run) override
    {
        ApplyStyleCounters(state.currentFont, c_);
        UseFont(state.currentFont);
        s_.SetTextColor(state.textColor);
        if (transparent_) {
            s_.SetTransparentBackground();
        } else {
            s_.SetBkColor(state.bkColor);
        }
        const FontMetrics tm = s_.GetFontMetrics();
        lastDescent_ = tm.tmDescent;
        const int half = tm.tmAscent / 2;

        int shift = 0;
        if (c_.m_nSubscript != 0) shift += half;
        if (c_.m_nSuperscript != 0) shift -= half;
        Shift(shift);

        const int savedLeft = area.left;
        if (c_.m_nCenter != 0) {
            // From the client's left edge, not the area's: the line breaker
            // adds the pen position to it.
            const int w = s_.MeasureText(DecodeEntities(run)).cx;
            area.left = ClampToInt((static_cast<std::int64_t>(area.right) - area.left - w) / 2);
        }
        x = c_.LayOutRun(run, area, x);
        area.left = savedLeft;
        Shift(-shift);

        if (c_.m_bInLink) AddLinkRecord(run, tm);
        if (c_.m_nPendingRules != 0) DrawPendingRule();
    }

    void EndFontSize() override { c_.m_nBaselineY = AddClamped(c_.m_nBaselineY, lastDescent_); }

private:
    void Shift(int dy)
    {
        if (dy == 0) return;
        area.top = AddClamped(area.top, dy);
        area.bottom = AddClamped(area.bottom, dy);
        c_.m_nBaselineY = AddClamped(c_.m_nBaselineY, dy);
    }

    // The rectangle spans the run's one-line width and ends at the pen, so
    // it encloses a run that stands on one line.
    void AddLinkRecord(std::wstring_view run, const FontMetrics& tm)
    {
        const TextExtent ext = s_.MeasureText(DecodeEntities(run));
        PixelRect r;
        r.right = x;
        r.left = AddClamped(x, -ext.cx);
        r.top = AddClamped(area.top, -tm.tmAscent);
        r.bottom = AddClamped(r.top, ext.cy);
        c_.m_LinkRects.push_back(r);
        c_.m_LinkTargets.push_back(state.linkTarget);
        std::wstring_view name;
        if (c_.m_bToolTips && !SplitAppTarget(state.linkTarget, name)) {
            s_.AddTool(state.linkTarget, r, toolId_++);
        }
    }

    // Drawn across the whole client width on the baseline of the new line;
    // that line's text then moves down by the rule's width.
    void DrawPendingRule()
    {
        RulePen pen;
        if (FitRulePen(c_.m_nRuleWidth, area.top, clientTop, clientBottom, pen)) {
            s_.DrawRule(pen.width, state.textColor, AddClamped(area.left, -c_.m_nLeftMargin), pen.y,
                        AddClamped(area.right, c_.m_nRightMargin));
        }
        c_.m_nBaselineY = AddClamped(c_.m_nBaselineY, c_.m_nRuleWidth);
        area.top = AddClamped(area.top, c_.m_nRuleWidth);
        area.bottom = AddClamped(area.bottom, c_.m_nRuleWidth);
        --c_.m_nPendingRules;
        x = 0;
    }

    CMarkupStatic& c_;
    MarkupSurface& s_;
    const bool transparent_;
    FontHandle font_ = 0;
    FontHandle displaced_ = 0;
    int lastDescent_ = 0;
    unsigned toolId_ = 1;
};

void CMarkupStatic::ClearLinkRecords()
{
    for (std::size_t i = 0; i < m_LinkRects.size(); ++i) {
        if (m_bToolTips && m_surface.GetToolCount() >= 1) m_surface.DeleteTool(static_cast<unsigned>(i + 1));
    }
    m_LinkRects.clear();
    m_LinkTargets.clear();
}

void CMarkupStatic::LayOutMarkup(TargetDc target, const PixelRect& client)
{
    ClearLinkRecords();
    const std::wstring markup = EncodeEntities(m_surface.GetWindowText());

    const bool transparent = m_surface.HasTransparentExStyle();
    MarkupPass pass(*this, transparent);
    pass.state.textColor = pass.state.startTextColor = m_crText;
    pass.state.bkColor = pass.state.startBkColor = m_crBackground;

    // A transparent control keeps what lay under it as its background.
    if (!transparent) m_surface.FillCache(m_crBackground);
    // Nothing to lay out; the next paint shows the cache.
    if (markup.empty() || !m_surface.IsWindowVisible()) return;

    pass.area.left = AddClamped(client.left, m_nLeftMargin);
    pass.area.right = AddClamped(client.right, -m_nRightMargin);
    pass.area.top = client.top;
    pass.area.bottom = client.bottom;
    pass.clientTop = client.top;
    pass.clientBottom = client.bottom;
    m_nBaselineY = client.top;
    pass.x = 0;

    LogFont base;
    if (m_bLogFont) {
        base = m_lf;
    } else if (!m_surface.GetControlFont(base) && !m_surface.GetTargetFont(target, base)) {
        base = m_surface.GetSystemFont();
    }
    ApplyStyleCounters(base, *this);
    pass.state.currentFont = pass.state.baseFont = base;

    pass.UseFont(base);
    const FontMetrics tm = m_surface.GetFontMetrics();
    pass.SetLastDescent(tm.tmDescent);
    m_surface.SetBaselineAlignment();
    // The first baseline lies one ascent of the base font below the top.
    m_nBaselineY = AddClamped(m_nBaselineY, AddClamped(m_nYOffset, tm.tmAscent));

    ScanMarkup(markup, *this, pass.state, pass);

    const int width = ClampToInt(static_cast<std::int64_t>(client.right) - client.left);
    const int height = ClampToInt(static_cast<std::int64_t>(client.bottom) - client.top);
    m_surface.CopyCacheToTarget(target, width, height);
    pass.ReleaseFont();
}

// ---- The line breaker ------------------------------------------------------
// Lays one run out from pen position x, breaking after blanks and at line
// feeds; returns where the pen stands afterwards. Lines are measured once per
// word tried and once when finished.

int CMarkupStatic::LayOutRun(std::wstring_view text, PixelRect& area, int x)
{
    if (area.top >= AddClamped(area.bottom, -1)) return 0;  // past the bottom already
    const FontMetrics tm = m_surface.GetFontMetrics();
    if (m_bMeasuring) {
        const int top = AddClamped(m_nBaselineY, -tm.tmAscent);
        const int bottom = AddClamped(m_nBaselineY, tm.tmDescent);
        if (top < m_nTextTop) m_nTextTop = top;
        if (bottom > m_nTextBottom) m_nTextBottom = bottom;
    }
    const int lowestBaseline = AddClamped(area.bottom, -tm.tmDescent);

    std::wstring line;
    int result = 0;
    std::size_t pos = 0;
    // Leading blanks are kept only where the run continues a line.
    while (pos < text.size() && text[pos] == L' ') {
        ++pos;
        if (x != 0) line += L' ';
    }

    for (;;) {
        bool tooLong = false;
        bool lineEndsAtLineFeed = false;
        std::size_t beforeWord = pos;
        for (;;) {
            beforeWord = pos;
            const MarkupWord word = NextWord(text, pos);
            const std::size_t lineLength = line.size();
            line += word.text;
            const TextExtent ext = m_surface.MeasureText(line);
            tooLong = ext.cx >= static_cast<std::int64_t>(area.right) - x - 2;
            if (tooLong && lineLength == 0) {
                // A word wider than the area stands alone, unbroken.
                if (x > 0) {
                    m_nBaselineY = AddClamped(m_nBaselineY, ext.cy);
                    m_nTextBottom = AddClamped(m_nTextBottom, ext.cy);
                    x = 0;
                    // A bare line feed (or BR) that meets a full line has just
                    // ended it; it must not also stand as an empty line.
                    if (word.endedAtLineFeed && word.text == L" ") {
                        line.clear();
                        if (pos < text.size()) continue;
                        break;
                    }
                }
                tooLong = false;
            } else if (tooLong) {
                line.resize(lineLength);
            }
            lineEndsAtLineFeed = word.endedAtLineFeed && !tooLong;
            if (word.endedAtLineFeed || tooLong || pos >= text.size()) break;
        }

        if (line.empty()) break;
        if (tooLong) pos = beforeWord;  // the word starts the next line

        const TextExtent ext = m_surface.MeasureText(line);
        result = lineEndsAtLineFeed ? 0 : ClampToInt(static_cast<std::int64_t>(area.left) + x + ext.cx);
        // A line whose descent would cross the bottom is neither drawn nor advanced.
        if (m_nBaselineY <= lowestBaseline) {
            if (!m_bMeasuring) m_surface.DrawTextAt(AddClamped(area.left, x), m_nBaselineY, line);
            if (pos < text.size() || lineEndsAtLineFeed) {
                m_nBaselineY = AddClamped(m_nBaselineY, ext.cy);
                m_nTextBottom = AddClamped(m_nTextBottom, ext.cy);
            }
        }
        x = 0;
        line.clear();
    }

    area.top = m_nBaselineY <= lowestBaseline ? m_nBaselineY : area.bottom;
    return result;
}
