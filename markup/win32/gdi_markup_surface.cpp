#include "markup/win32/gdi_markup_surface.h"

#include "markup/win32/gdi_conversions.h"

#include <algorithm>
#include <climits>

namespace markup_win32 {

namespace {

int LengthOf(std::wstring_view text)
{
    return text.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
}

// The colour depth of the bitmaps a DC makes compatible with it: a memory
// DC's are those of the bitmap it holds (one bit for its own 1 x 1 one),
// any other DC's those of its device.
int CompatibleBitsPerPixel(HDC dc)
{
    if (::GetObjectType(dc) == OBJ_MEMDC) {
        BITMAP bm = {};
        if (::GetObjectW(::GetCurrentObject(dc, OBJ_BITMAP), sizeof(bm), &bm)) return bm.bmBitsPixel * bm.bmPlanes;
        return 0;
    }
    return ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
}

}  // namespace

// ---- the drawing cache -------------------------------------------------
// A layout draws into the cache it finds when the client has kept its size
// and the target its colour depth; making a memory DC and a client-sized
// bitmap for every layout cost more than the drawing. A new cache is made
// exactly as before: compatible with the target.

bool GdiMarkupSurface::CacheFits(TargetDc target, int width, int height)
{
    return cache_ && target && width == cacheWidth_ && height == cacheHeight_ &&
           CompatibleBitsPerPixel(reinterpret_cast<HDC>(target)) == cacheBitsPerPixel_;
}

bool GdiMarkupSurface::ReadyCache(TargetDc target, int width, int height)
{
    if (CacheFits(target, width, height)) {
        // Back to a new DC's settings, but for the font, which the layout's
        // font set keeps track of: opaque runs, for one, rely on a new DC's
        // background mode.
        HDC cache = cache_.get();
        opaque_ = true;
        ::SetTextAlign(cache, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        ::SetTextColor(cache, RGB(0, 0, 0));
        ::SetBkColor(cache, RGB(255, 255, 255));
        return false;
    }
    HDC dc = reinterpret_cast<HDC>(target);
    // The old cache goes first: its bitmap deselected, then freed, then the
    // DC, which lets go of any font still selected in it.
    cache_.reset();
    cache_ = win::MemoryDC(dc);
    cacheWidth_ = width;
    cacheHeight_ = height;
    cacheBitsPerPixel_ = dc ? CompatibleBitsPerPixel(dc) : 0;
    opaque_ = true;
    metricsValid_ = false;
    if (!cache_) return true;
    cache_.SelectBitmap(win::CreateCompatibleBitmapFor(dc, width, height));
    // The DC itself never fills text cells: an opaque line fills its own,
    // once, as its first word is drawn (DrawTextAt).
    ::SetBkMode(cache_.get(), TRANSPARENT);
    return true;
}

void GdiMarkupSurface::CopyTargetToCache(TargetDc target, int width, int height)
{
    if (!cache_ || !target) return;
    ::BitBlt(cache_.get(), 0, 0, width, height, reinterpret_cast<HDC>(target), 0, 0, SRCCOPY);
}

void GdiMarkupSurface::CopyCacheToTarget(TargetDc target, int width, int height)
{
    if (!cache_ || !target) return;
    ::BitBlt(reinterpret_cast<HDC>(target), 0, 0, width, height, cache_.get(), 0, 0, SRCCOPY);
}

void GdiMarkupSurface::FillCache(ColorValue color)
{
    if (!cache_) return;
    win::Brush brush = win::CreateSolidBrushOf(ToColorRef(color));
    if (!brush) return;
    RECT rc = {0, 0, cacheWidth_, cacheHeight_};
    ::FillRect(cache_.get(), &rc, brush.get());
}

// ---- fonts ---------------------------------------------------------------

bool GdiMarkupSurface::GetTargetFont(TargetDc target, LogFont& out)
{
    if (!target) return false;
    return ReadLogFont(::GetCurrentObject(reinterpret_cast<HDC>(target), OBJ_FONT), out);
}

LogFont GdiMarkupSurface::GetSystemFont()
{
    LogFont out;
    ReadLogFont(::GetStockObject(SYSTEM_FONT), out);
    return out;
}

FontHandle GdiMarkupSurface::MakeFont(const LogFont& lf)
{
    win::Font font = win::CreateFontFrom(ToLogFontW(lf));
    if (!font) return 0;
    const FontHandle handle = reinterpret_cast<FontHandle>(font.get());
    fonts_.push_back(std::move(font));
    return handle;
}

FontHandle GdiMarkupSurface::SelectCacheFont(FontHandle font)
{
    if (!cache_ || !font) return 0;
    metricsValid_ = false;
    return reinterpret_cast<FontHandle>(::SelectObject(cache_.get(), reinterpret_cast<HGDIOBJ>(font)));
}

void GdiMarkupSurface::DestroyFont(FontHandle font)
{
    auto it = std::find_if(fonts_.begin(), fonts_.end(),
                           [font](const win::Font& f) { return reinterpret_cast<FontHandle>(f.get()) == font; });
    if (it != fonts_.end()) fonts_.erase(it);
}

FontMetrics GdiMarkupSurface::GetFontMetrics()
{
    // Asked once per font selected: every opaque line asks again.
    if (metricsValid_) return metrics_;
    TEXTMETRICW tm = {};
    if (cache_) ::GetTextMetricsW(cache_.get(), &tm);
    metrics_.tmAscent = tm.tmAscent;
    metrics_.tmDescent = tm.tmDescent;
    metricsValid_ = static_cast<bool>(cache_);
    return metrics_;
}

// ---- text ----------------------------------------------------------------

void GdiMarkupSurface::SetBaselineAlignment()
{
    if (cache_) ::SetTextAlign(cache_.get(), TA_BASELINE);
}

void GdiMarkupSurface::SetTextColor(ColorValue color)
{
    if (cache_) ::SetTextColor(cache_.get(), ToColorRef(color));
}

void GdiMarkupSurface::SetBkColor(ColorValue color)
{
    if (cache_) ::SetBkColor(cache_.get(), ToColorRef(color));
}

void GdiMarkupSurface::SetTransparentBackground()
{
    opaque_ = false;
}

TextExtent GdiMarkupSurface::MeasureText(std::wstring_view text)
{
    SIZE size = {};
    if (cache_) ::GetTextExtentPoint32W(cache_.get(), text.data(), LengthOf(text), &size);
    return TextExtent{size.cx, size.cy};
}

bool GdiMarkupSurface::MeasureTextEnds(std::wstring_view text, TextExtent& extent, std::vector<int>& ends)
{
    static_assert(sizeof(INT) == sizeof(int), "the partial extents are read as ints");
    if (!cache_ || text.size() > static_cast<size_t>(INT_MAX)) return false;
    const int length = LengthOf(text);
    ends.resize(text.size());
    SIZE size = {};
    if (!::GetTextExtentExPointW(cache_.get(), text.data(), length, 0, nullptr, ends.data(), &size)) return false;
    extent = TextExtent{size.cx, size.cy};
    return true;
}

// Each word, with the blanks after it, is drawn at the place its
// measurement gave it, with the font's own placement of the glyphs inside
// it. Windows places glyphs exactly where the partial extents say, so this
// draws what one TextOutW of the line would. Wine's TextOutW places them by
// other advances than its own measurement reports, a few pixels over a
// line: drawn whole, a line ran into the next run or left a double gap
// before it; drawn with the measured advances, a pixel too many stood after
// some letters inside words ("M icrosoft"). Placing each word keeps where
// runs meet and keeps words as the font draws them. The blanks are drawn
// too, though they leave no glyph: an underline or a strike-out, which the
// font draws under every unit, runs on under them as under one TextOutW.
void GdiMarkupSurface::DrawTextAt(int x, int baseline, std::wstring_view text, const int* measuredEnds)
{
    if (!cache_ || text.empty()) return;
    HDC dc = cache_.get();
    const int length = LengthOf(text);
    const wchar_t* units = text.data();
    std::vector<INT> measured;
    if (!measuredEnds) {
        TextExtent extent;
        if (!MeasureTextEnds(text, extent, measured)) {
            if (opaque_) ::SetBkMode(dc, OPAQUE);
            ::TextOutW(dc, x, baseline, units, length);
            if (opaque_) ::SetBkMode(dc, TRANSPARENT);
            return;
        }
        measuredEnds = measured.data();
    }
    const INT* ends = measuredEnds;

    // Opaque cells are filled once, over the measured line, as one TextOutW
    // fills them, blanks included: by the first word drawn, which fills
    // them before it draws itself; the other words go on top. (The DC
    // stays transparent, so that no word's cells cover its neighbour's
    // overhang.)
    RECT cells = {};
    const RECT* fill = nullptr;
    if (opaque_) {
        const FontMetrics metrics = GetFontMetrics();
        cells = {x, AddClamped(baseline, -metrics.tmAscent), AddClamped(x, ends[length - 1]),
                 AddClamped(baseline, metrics.tmDescent)};
        fill = &cells;
    }
    int start = 0;
    while (start < length) {
        // Blanks before the first word go alone, so that the word itself
        // stands where it was measured; every other stretch is a word and
        // the blanks after it.
        int end = start;
        if (units[start] != L' ')
            while (end < length && units[end] != L' ') ++end;
        while (end < length && units[end] == L' ') ++end;
        const int origin = start == 0 ? 0 : ends[start - 1];
        ::ExtTextOutW(dc, AddClamped(x, origin), baseline, fill ? ETO_OPAQUE : 0, fill, units + start,
                      static_cast<UINT>(end - start), nullptr);
        fill = nullptr;
        start = end;
    }
}

// ---- rules ---------------------------------------------------------------

bool GdiMarkupSurface::DrawRule(int width, ColorValue color, int x1, int y, int x2)
{
    if (!cache_) return false;
    win::Pen pen = win::CreateSolidPen(width, ToColorRef(color));
    if (!pen) return false;
    win::SelectScope usePen(cache_.get(), pen.get());
    ::MoveToEx(cache_.get(), x1, y, nullptr);
    ::LineTo(cache_.get(), x2, y);
    return true;
}

}  // namespace markup_win32
