// A MarkupSurface with metrics simple enough to work positions out by hand,
// and a log of what the layout made and drew.
//
// Metrics: a font with lfHeight 0 has ascent 10 and descent 3; any other
// height h gives a line of |h| pixels: descent 3, ascent |h| - 3. Every
// character is 7 pixels wide, 8 in a bold font (weight 700 or more), unless
// varyCharWidths gives each its own width. A measured line is as high as
// ascent + descent, blanks and empty text included.
#pragma once

#include "markup/markup_surface.h"

#include "tests/markup/recording_window.h"

#include <optional>
#include <string>
#include <vector>

struct DrawnText {
    std::wstring text;
    int x = 0;
    int baseline = 0;
    ColorValue color = 0;
    ColorValue background = 0;
    bool transparent = false;
    LogFont font;
};

struct DrawnRule {
    int width = 0;
    ColorValue color = 0;
    int x1 = 0;
    int y = 0;
    int x2 = 0;
};

class RecordingSurface : public MarkupSurface {
public:
    static constexpr TargetDc kPaintDc = RecordingWindow::kPaintDc;
    static constexpr FontHandle kCacheFont = 1;  // what the cache DC holds before a pass

    // ---- What the drawing platform gives; tests set these freely.
    std::optional<LogFont> targetFont;
    LogFont systemFont = MakeSystemFont();
    bool failFonts = false;
    bool failPens = false;
    bool keepDrawLog = true;      // off for the benchmark
    bool cacheNeverFits = false;  // every layout gets a new cache and no paint reuses one
    bool varyCharWidths = false;  // widths of 3 to 12 pixels by the character
    bool failWidths = false;      // MeasureTextEnds fails (and counts as a measurement)

    // ---- What happened.
    std::vector<LogFont> fontsMade;  // since the counters were reset
    int fontsDeleted = 0;
    int liveFonts = 0;      // made and not yet destroyed, whenever made
    int mostLiveFonts = 0;  // the most alive at one time
    int badDeletes = 0;     // fonts destroyed twice, never made, or while selected
    FontHandle selectedFont = kCacheFont;
    std::vector<DrawnText> texts;  // since the cache's pixels were last set (fill or target copy)
    std::vector<DrawnRule> rules;  // likewise
    std::vector<ColorValue> fills;
    int cachesMade = 0;    // new caches: the first, and each for another size
    int targetCopies = 0;  // the target's pixels copied into the cache
    int copiesToTarget = 0;
    int measureCalls = 0;  // MeasureText and MeasureTextEnds
    int unitsMeasured = 0;
    int textOutCalls = 0;
    int drawnWithForeignEnds = 0;  // lines handed widths that are not their own
    int ruleCalls = 0;
    int layouts = 0;  // layout passes: each sets baseline alignment once
    bool baselineAligned = false;

    void ResetCounters();
    int CharWidth(const LogFont& lf, wchar_t c) const;
    static FontMetrics MetricsOf(const LogFont& lf);
    static LogFont MakeSystemFont();
    const LogFont& SelectedLogFont() const;

    // ---- MarkupSurface
    bool CacheFits(TargetDc target, int width, int height) override;
    bool ReadyCache(TargetDc target, int width, int height) override;
    void CopyTargetToCache(TargetDc target, int width, int height) override;
    void CopyCacheToTarget(TargetDc target, int width, int height) override;
    void FillCache(ColorValue color) override;
    bool GetTargetFont(TargetDc target, LogFont& out) override;
    LogFont GetSystemFont() override { return systemFont; }
    FontHandle MakeFont(const LogFont& lf) override;
    FontHandle SelectCacheFont(FontHandle font) override;
    void DestroyFont(FontHandle font) override;
    FontMetrics GetFontMetrics() override { return MetricsOf(SelectedLogFont()); }
    void SetBaselineAlignment() override
    {
        baselineAligned = true;
        ++layouts;
    }
    void SetTextColor(ColorValue color) override { textColor_ = color; }
    void SetBkColor(ColorValue color) override
    {
        bkColor_ = color;
        transparentMode_ = false;
    }
    void SetTransparentBackground() override { transparentMode_ = true; }
    TextExtent MeasureText(std::wstring_view text) override;
    bool MeasureTextEnds(std::wstring_view text, TextExtent& extent, std::vector<int>& ends) override;
    void DrawTextAt(int x, int baseline, std::wstring_view text, const int* ends) override;
    bool DrawRule(int width, ColorValue color, int x1, int y, int x2) override;

private:
    void StartPicture();

    bool haveCache_ = false;
    int cacheWidth_ = 0;
    int cacheHeight_ = 0;
    ColorValue textColor_ = 0;
    ColorValue bkColor_ = 0xFFFFFF;
    bool transparentMode_ = false;
    LogFont cacheFont_;
    std::vector<LogFont> allFonts_;  // every font ever made: handle = index + 100
    std::vector<bool> alive_;        // likewise
};
