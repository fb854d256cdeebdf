/*
 * Stands in for a drawing surface, computing font metrics and character widths from a LogFont's
 * height and weight and logging every font, text, rule, fill and copy for tests to inspect. Font
 * handles are indexes into a list offset by 100, and anything else reads as the cache's own font.
 * A cache counts as made only when none fits the target and size, and readying, filling or copying
 * into it clears the text and rule logs. As a result, those logs always hold the latest picture,
 * even after a paint that only copies. ResetCounters zeroes the tallies between test steps.
 */
#include "tests/markup/recording_surface.h"

#include <cstdlib>

LogFont RecordingSurface::MakeSystemFont()
{
    LogFont lf;
    lf.lfHeight = 16;
    lf.lfWeight = kFontWeightBold;
    SetFaceName(lf, L"System");
    return lf;
}

FontMetrics RecordingSurface::MetricsOf(const LogFont& lf)
{
    // Height 0 gives ascent 10 and descent 3. Otherwise the absolute height, capped at 100000, is
    // split into a fixed descent of 3 and the rest as ascent. For example, -20 gives ascent 17,
    // and a cell of 3 or less gives ascent 0.
    if (lf.lfHeight == 0) return {10, 3};
    const long long cell = std::llabs(static_cast<long long>(lf.lfHeight));
    const int descent = 3;
    const int ascent = cell > 3 ? static_cast<int>(cell > 100000 ? 100000 : cell) - descent : 0;
    return {ascent, descent};
}

const LogFont& RecordingSurface::SelectedLogFont() const
{
    // A handle maps to allFonts_[handle - 100]. Any other value, such as kCacheFont or 0, reads
    // cacheFont_.
    if (selectedFont >= 100 && selectedFont - 100 < allFonts_.size()) return allFonts_[selectedFont - 100];
    return cacheFont_;
}

void RecordingSurface::ResetCounters()
{
    fontsMade.clear();
    fontsDeleted = 0;
    // The peak restarts from the fonts still alive, since liveFonts is not zeroed.
    mostLiveFonts = liveFonts;
    texts.clear();
    rules.clear();
    fills.clear();
    cachesMade = targetCopies = copiesToTarget = measureCalls = unitsMeasured = textOutCalls = ruleCalls = layouts = 0;
    drawnWithForeignEnds = 0;
}

bool RecordingSurface::CacheFits(TargetDc target, int width, int height)
{
    // The cacheNeverFits flag forces a new cache, and so a full layout, on every paint.
    return !cacheNeverFits && haveCache_ && target && width == cacheWidth_ && height == cacheHeight_;
}

bool RecordingSurface::ReadyCache(TargetDc target, int width, int height)
{
    // A reused cache keeps its logs, so a paint that only copies still shows the last picture's
    // texts.
    if (CacheFits(target, width, height)) return false;
    ++cachesMade;
    haveCache_ = true;
    cacheWidth_ = width;
    cacheHeight_ = height;
    texts.clear();
    rules.clear();
    selectedFont = kCacheFont;
    return true;
}

void RecordingSurface::StartPicture()
{
    texts.clear();
    rules.clear();
}

void RecordingSurface::FillCache(ColorValue color)
{
    fills.push_back(color);
    StartPicture();
}

void RecordingSurface::CopyTargetToCache(TargetDc /*target*/, int /*width*/, int /*height*/)
{
    ++targetCopies;
    StartPicture();
}

void RecordingSurface::CopyCacheToTarget(TargetDc /*target*/, int /*width*/, int /*height*/)
{
    ++copiesToTarget;
}

bool RecordingSurface::GetTargetFont(TargetDc /*target*/, LogFont& out)
{
    if (!targetFont) return false;
    out = *targetFont;
    return true;
}

FontHandle RecordingSurface::MakeFont(const LogFont& lf)
{
    // With failFonts set, the call returns 0 and records nothing. Otherwise the first font gets
    // handle 100 and the live peak is updated.
    if (failFonts) return 0;
    fontsMade.push_back(lf);
    allFonts_.push_back(lf);
    alive_.push_back(true);
    if (++liveFonts > mostLiveFonts) mostLiveFonts = liveFonts;
    return allFonts_.size() - 1 + 100;
}

FontHandle RecordingSurface::SelectCacheFont(FontHandle font)
{
    const FontHandle previous = selectedFont;
    selectedFont = font;
    return previous;
}

void RecordingSurface::DestroyFont(FontHandle font)
{
    ++fontsDeleted;
    const bool known = font >= 100 && font - 100 < alive_.size() && alive_[font - 100];
    // Deleting an unknown, already deleted or currently selected handle counts as a bad delete and
    // leaves the live count alone.
    if (!known || font == selectedFont) {
        ++badDeletes;
        return;
    }
    alive_[font - 100] = false;
    --liveFonts;
}

int RecordingSurface::CharWidth(const LogFont& lf, wchar_t c) const
{
    const int base = lf.lfWeight >= kFontWeightBold ? 8 : 7;
    if (!varyCharWidths) return base;
    // The width is base - 4 plus (code * 7) mod 10, a range of base - 4 to base + 5. For example,
    // regular 'a' (97) gives 7 - 4 + 9 = 12.
    return base - 4 + static_cast<int>(static_cast<unsigned>(c) * 7u % 10u);
}

TextExtent RecordingSurface::MeasureText(std::wstring_view text)
{
    ++measureCalls;
    unitsMeasured += static_cast<int>(text.size());
    const LogFont& lf = SelectedLogFont();
    const FontMetrics m = MetricsOf(lf);
    long long cx = 0;
    if (varyCharWidths) {
        for (wchar_t c : text) cx += CharWidth(lf, c);
    } else {
        cx = static_cast<long long>(text.size()) * CharWidth(lf, L' ');
    }
    return {ClampToInt(cx), m.tmAscent + m.tmDescent};
}

bool RecordingSurface::MeasureTextEnds(std::wstring_view text, TextExtent& extent, std::vector<int>& ends)
{
    ++measureCalls;
    unitsMeasured += static_cast<int>(text.size());
    // The call is counted even when failWidths makes it fail.
    if (failWidths) return false;
    const LogFont& lf = SelectedLogFont();
    const FontMetrics m = MetricsOf(lf);
    // Each ends[i] is the running width through character i, clamped to int.
    ends.resize(text.size());
    long long cx = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        cx += CharWidth(lf, text[i]);
        ends[i] = ClampToInt(cx);
    }
    extent = {ClampToInt(cx), m.tmAscent + m.tmDescent};
    return true;
}

void RecordingSurface::DrawTextAt(int x, int baseline, std::wstring_view text, const int* ends)
{
    ++textOutCalls;
    // The given ends are compared with what the selected font yields, and at most one mismatch is
    // counted per call.
    if (ends) {
        const LogFont& lf = SelectedLogFont();
        long long cx = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            cx += CharWidth(lf, text[i]);
            if (ends[i] != ClampToInt(cx)) {
                ++drawnWithForeignEnds;
                break;
            }
        }
    }
    if (keepDrawLog) {
        texts.push_back({std::wstring(text), x, baseline, textColor_, bkColor_, transparentMode_, SelectedLogFont()});
    }
}

bool RecordingSurface::DrawRule(int width, ColorValue color, int x1, int y, int x2)
{
    ++ruleCalls;
    // The call is counted before failPens makes it fail.
    if (failPens) return false;
    if (keepDrawLog) rules.push_back({width, color, x1, y, x2});
    return true;
}
