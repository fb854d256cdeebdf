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
    UseOtherFont();
    cacheWidth_ = width;
    cacheHeight_ = height;
    cacheBitsPerPixel_ = dc ? CompatibleBitsPerPixel(dc) : 0;
    opaque_ = true;
    metricsValid_ = false;
    if (!cache_) return true;
    cache_.SelectBitmap(win::CreateCompatibleBitmapFor(dc, width, height));
    // The DC itself never fills text cells: an opaque line fills its own
    // as it is drawn (DrawTextAt).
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
    fonts_.push_back(std::make_unique<MadeFont>(MadeFont{std::move(font), {}}));
    return handle;
}

void GdiMarkupSurface::UseOtherFont()
{
    otherFont_ = DrawnAdvances();
    advances_ = &otherFont_;
}

FontHandle GdiMarkupSurface::SelectCacheFont(FontHandle font)
{
    if (!cache_ || !font) return 0;
    metricsValid_ = false;
    const HGDIOBJ displaced = ::SelectObject(cache_.get(), reinterpret_cast<HGDIOBJ>(font));
    if (!displaced) return 0;
    const auto made = std::find_if(fonts_.begin(), fonts_.end(), [font](const std::unique_ptr<MadeFont>& f) {
        return reinterpret_cast<FontHandle>(f->font.get()) == font;
    });
    if (made != fonts_.end()) {
        advances_ = &(*made)->advances;
    } else {
        UseOtherFont();
    }
    return reinterpret_cast<FontHandle>(displaced);
}

void GdiMarkupSurface::DestroyFont(FontHandle font)
{
    auto it = std::find_if(fonts_.begin(), fonts_.end(), [font](const std::unique_ptr<MadeFont>& f) {
        return reinterpret_cast<FontHandle>(f->font.get()) == font;
    });
    if (it == fonts_.end()) return;
    if (advances_ == &(*it)->advances) UseOtherFont();
    fonts_.erase(it);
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
    if (!cache_) return TextExtent{};
    return advances_->MeasureWhole(cache_.get(), text);
}

bool GdiMarkupSurface::MeasureTextEnds(std::wstring_view text, TextExtent& extent, std::vector<int>& ends)
{
    return cache_ && advances_->Measure(cache_.get(), text, extent, ends);
}

// One call for the whole line, so that it looks as the platform draws it:
// its words and blanks where the platform puts them, which is where the
// measurement put them (drawn_advances.h); the next stretch on the line
// starts where this one's drawing ends. Only a font whose drawing matched
// neither measurement is handed its measured advances.
void GdiMarkupSurface::DrawTextAt(int x, int baseline, std::wstring_view text, const int* measuredEnds)
{
    if (!cache_ || text.empty()) return;
    HDC dc = cache_.get();
    const int length = LengthOf(text);
    std::vector<INT> measured;
    if (!measuredEnds) {
        TextExtent extent;
        if (!MeasureTextEnds(text, extent, measured)) {
            if (opaque_) ::SetBkMode(dc, OPAQUE);
            ::TextOutW(dc, x, baseline, text.data(), length);
            if (opaque_) ::SetBkMode(dc, TRANSPARENT);
            return;
        }
        measuredEnds = measured.data();
    }
    // Opaque cells are filled over the measured line, blanks included, as
    // one TextOutW in opaque mode fills them.
    RECT cells = {};
    if (opaque_) {
        const FontMetrics metrics = GetFontMetrics();
        cells = {x, AddClamped(baseline, -metrics.tmAscent), AddClamped(x, measuredEnds[length - 1]),
                 AddClamped(baseline, metrics.tmDescent)};
    }
    std::vector<INT> advances;
    if (!advances_->DrawnAsMeasured()) {
        advances.resize(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) advances[i] = measuredEnds[i] - (i == 0 ? 0 : measuredEnds[i - 1]);
    }
    ::ExtTextOutW(dc, x, baseline, opaque_ ? ETO_OPAQUE : 0, opaque_ ? &cells : nullptr, text.data(),
                  static_cast<UINT>(length), advances.empty() ? nullptr : advances.data());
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
