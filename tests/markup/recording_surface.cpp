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
    if (lf.lfHeight == 0) return {10, 3};
    const long long cell = std::llabs(static_cast<long long>(lf.lfHeight));
    const int descent = 3;
    const int ascent = cell > 3 ? static_cast<int>(cell > 100000 ? 100000 : cell) - descent : 0;
    return {ascent, descent};
}

const LogFont& RecordingSurface::SelectedLogFont() const
{
    if (selectedFont >= 100 && selectedFont - 100 < fontsMade.size()) return fontsMade[selectedFont - 100];
    return cacheFont_;
}

void RecordingSurface::ResetCounters()
{
    fontsMade.clear();
    fontsDeleted = liveFonts = 0;
    texts.clear();
    rules.clear();
    fills.clear();
    cacheRebuilds = copiesToTarget = measureCalls = textOutCalls = 0;
}

void RecordingSurface::RebuildCache(TargetDc /*target*/, int /*width*/, int /*height*/)
{
    ++cacheRebuilds;
    texts.clear();
    rules.clear();
    selectedFont = kCacheFont;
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
    if (failFonts) return 0;
    fontsMade.push_back(lf);
    ++liveFonts;
    return fontsMade.size() - 1 + 100;
}

FontHandle RecordingSurface::SelectCacheFont(FontHandle font)
{
    const FontHandle previous = selectedFont;
    selectedFont = font;
    return previous;
}

void RecordingSurface::DestroyFont(FontHandle /*font*/)
{
    ++fontsDeleted;
    --liveFonts;
}

TextExtent RecordingSurface::MeasureText(std::wstring_view text)
{
    ++measureCalls;
    const LogFont& lf = SelectedLogFont();
    const FontMetrics m = MetricsOf(lf);
    const long long cx = static_cast<long long>(text.size()) * CharWidth(lf);
    return {ClampToInt(cx), m.tmAscent + m.tmDescent};
}

void RecordingSurface::DrawTextAt(int x, int baseline, std::wstring_view text)
{
    ++textOutCalls;
    if (keepDrawLog) {
        texts.push_back({std::wstring(text), x, baseline, textColor_, bkColor_, transparentMode_, SelectedLogFont()});
    }
}

bool RecordingSurface::DrawRule(int width, ColorValue color, int x1, int y, int x2)
{
    if (failPens) return false;
    if (keepDrawLog) rules.push_back({width, color, x1, y, x2});
    return true;
}
