#include "tools/support/gdi_call_counter.h"

#include "tools/support/import_route.h"
#include "win/win32.h"

namespace support {

// In GdiCall order, so kGdiCallNames[c] names counter c.
const char* const kGdiCallNames[kGdiCallCount] = {
    "fonts_made",      "memory_dcs",           "cache_bitmaps", "bitmaps_loaded", "extents", "extent_units",
    "partial_extents", "partial_extent_units", "text_outs",     "text_out_units", "layouts", "blits"};

namespace {

volatile LONG g_counts[kGdiCallCount];

// by adds units: an ExtTextOutW of 12 units raises kTextOuts by 1 and kTextOutUnits by 12.
void Count(GdiCall c, LONG by = 1)
{
    ::InterlockedExchangeAdd(&g_counts[c], by);
}

decltype(&::CreateFontIndirectW) g_createFontIndirectW;
decltype(&::CreateCompatibleDC) g_createCompatibleDC;
decltype(&::CreateCompatibleBitmap) g_createCompatibleBitmap;
decltype(&::LoadBitmapW) g_loadBitmapW;
decltype(&::GetTextExtentPoint32W) g_getTextExtentPoint32W;
decltype(&::GetTextExtentExPointW) g_getTextExtentExPointW;
decltype(&::ExtTextOutW) g_extTextOutW;
decltype(&::TextOutW) g_textOutW;
decltype(&::SetTextAlign) g_setTextAlign;
decltype(&::BitBlt) g_bitBlt;

HFONT WINAPI CountedCreateFontIndirectW(const LOGFONTW* lf)
{
    Count(kFontsMade);
    return g_createFontIndirectW(lf);
}

HDC WINAPI CountedCreateCompatibleDC(HDC dc)
{
    Count(kMemoryDcs);
    return g_createCompatibleDC(dc);
}

HBITMAP WINAPI CountedCreateCompatibleBitmap(HDC dc, int width, int height)
{
    Count(kCacheBitmaps);
    return g_createCompatibleBitmap(dc, width, height);
}

HBITMAP WINAPI CountedLoadBitmapW(HINSTANCE module, LPCWSTR name)
{
    Count(kBitmapsLoaded);
    return g_loadBitmapW(module, name);
}

BOOL WINAPI CountedGetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, LPSIZE size)
{
    Count(kExtents);
    Count(kExtentUnits, length);
    return g_getTextExtentPoint32W(dc, text, length, size);
}

BOOL WINAPI CountedGetTextExtentExPointW(HDC dc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT dx,
                                         LPSIZE size)
{
    Count(kPartialExtents);
    Count(kPartialExtentUnits, length);
    return g_getTextExtentExPointW(dc, text, length, maxExtent, fit, dx, size);
}

BOOL WINAPI CountedExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                               const INT* dx)
{
    Count(kTextOuts);
    // The UINT length is cast to match InterlockedExchangeAdd's LONG.
    Count(kTextOutUnits, static_cast<LONG>(length));
    return g_extTextOutW(dc, x, y, options, rect, text, length, dx);
}

BOOL WINAPI CountedTextOutW(HDC dc, int x, int y, LPCWSTR text, int length)
{
    Count(kTextOuts);
    Count(kTextOutUnits, length);
    return g_textOutW(dc, x, y, text, length);
}

UINT WINAPI CountedSetTextAlign(HDC dc, UINT align)
{
    // TA_BOTTOM shares a bit with TA_BASELINE, so the whole mask is compared; a bottom alignment
    // alone is not counted.
    if ((align & TA_BASELINE) == TA_BASELINE) Count(kLayouts);
    return g_setTextAlign(dc, align);
}

BOOL WINAPI CountedBitBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop)
{
    Count(kBlits);
    return g_bitBlt(dc, x, y, cx, cy, source, sx, sy, rop);
}

std::string RouteAll()
{
    std::string missing;
    // Each name that fails to route is appended, separated by spaces: e.g. "LoadBitmapW BitBlt".
    auto route = [&missing](const char* dll, const char* name, auto standIn, auto& real) {
        if (!RouteImport(dll, name, standIn, real)) missing += std::string(missing.empty() ? "" : " ") + name;
    };
    route("gdi32.dll", "CreateFontIndirectW", &CountedCreateFontIndirectW, g_createFontIndirectW);
    route("gdi32.dll", "CreateCompatibleDC", &CountedCreateCompatibleDC, g_createCompatibleDC);
    route("gdi32.dll", "CreateCompatibleBitmap", &CountedCreateCompatibleBitmap, g_createCompatibleBitmap);
    // LoadBitmapW is imported from user32.dll, not gdi32.dll.
    route("user32.dll", "LoadBitmapW", &CountedLoadBitmapW, g_loadBitmapW);
    route("gdi32.dll", "GetTextExtentPoint32W", &CountedGetTextExtentPoint32W, g_getTextExtentPoint32W);
    route("gdi32.dll", "GetTextExtentExPointW", &CountedGetTextExtentExPointW, g_getTextExtentExPointW);
    route("gdi32.dll", "ExtTextOutW", &CountedExtTextOutW, g_extTextOutW);
    route("gdi32.dll", "TextOutW", &CountedTextOutW, g_textOutW);
    route("gdi32.dll", "SetTextAlign", &CountedSetTextAlign, g_setTextAlign);
    route("gdi32.dll", "BitBlt", &CountedBitBlt, g_bitBlt);
    return missing;
}

}  // namespace

std::string CountGdiCalls()
{
    // Routed once: a second routing would count every call twice.
    static const std::string missing = RouteAll();
    return missing;
}

GdiCallCounts TakeGdiCallCounts()
{
    GdiCallCounts c;
    // The counters are read one at a time, so a call on another thread may land between two reads.
    for (int i = 0; i < kGdiCallCount; ++i) c.n[i] = g_counts[i];
    return c;
}

GdiCallCounts operator-(const GdiCallCounts& a, const GdiCallCounts& b)
{
    GdiCallCounts c;
    // Later minus earlier gives the calls made between the two snapshots, counter by counter.
    for (int i = 0; i < kGdiCallCount; ++i) c.n[i] = a.n[i] - b.n[i];
    return c;
}

GdiCallCounts& operator+=(GdiCallCounts& sum, const GdiCallCounts& d)
{
    // Adds counter by counter, so differences from several runs can be totalled.
    for (int i = 0; i < kGdiCallCount; ++i) sum.n[i] += d.n[i];
    return sum;
}

}  // namespace support
