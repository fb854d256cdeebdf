// What the markup layout draws with: the drawing cache, fonts and their
// metrics, text and rules. The Win32 side implements it over GDI; the tests
// implement it with fixed metrics and a log. What the control needs of its
// window (text, visibility, style, cursor, tooltips) is apart, in
// markup_window_services.h.
//
// The surface owns the drawing cache (a memory DC with a client-sized bitmap)
// and releases it when it goes; the control only asks for it to be made
// ready, filled, drawn into and copied. A cache lives on from layout to
// layout while the client keeps its size. Every drawing call below except
// the two copies between cache and target acts on the cache.
#pragma once

#include "markup/log_font.h"
#include "markup/named_colors.h"
#include "markup/pixel_geometry.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Opaque platform handles; 0 is "none".
using TargetDc = std::uintptr_t;  // the device context a paint draws to
using FontHandle = std::uintptr_t;

struct FontMetrics {
    int tmAscent = 0;
    int tmDescent = 0;
};

class MarkupSurface {
public:
    virtual ~MarkupSurface() = default;

    // ---- The drawing cache
    // Whether the cache is a width x height image made for targets like
    // this one, which can take a copy of it as it is.
    virtual bool CacheFits(TargetDc target, int width, int height) = 0;
    // Makes the cache ready for a layout: the one there is when it fits,
    // else a new one; true when it is new. Its pixels are left as they are
    // (a new one's are undefined) and its drawing state is that of a new
    // one, but for the font: a kept cache keeps the one the last layout
    // left selected, a new one has its own.
    virtual bool ReadyCache(TargetDc target, int width, int height) = 0;
    // What the target shows at the control's place, copied into the cache.
    virtual void CopyTargetToCache(TargetDc target, int width, int height) = 0;
    virtual void CopyCacheToTarget(TargetDc target, int width, int height) = 0;
    virtual void FillCache(ColorValue color) = 0;  // the whole client rectangle

    // ---- Fonts
    // The font selected in the target DC; false when there is none.
    virtual bool GetTargetFont(TargetDc target, LogFont& out) = 0;
    virtual LogFont GetSystemFont() = 0;                      // the stock SYSTEM_FONT
    virtual FontHandle MakeFont(const LogFont& lf) = 0;       // 0 on failure
    virtual FontHandle SelectCacheFont(FontHandle font) = 0;  // returns the displaced font
    virtual void DestroyFont(FontHandle font) = 0;
    virtual FontMetrics GetFontMetrics() = 0;  // of the selected font

    // ---- Text
    virtual void SetBaselineAlignment() = 0;  // TA_BASELINE: y is the baseline
    virtual void SetTextColor(ColorValue color) = 0;
    virtual void SetBkColor(ColorValue color) = 0;  // opaque cells of that colour
    virtual void SetTransparentBackground() = 0;
    // One line in the selected font, as wide as DrawTextAt draws it; cy is
    // the line height even for blanks.
    virtual TextExtent MeasureText(std::wstring_view text) = 0;
    // The same extent, and in ends the width of every prefix: ends[i] is
    // the width of the first i + 1 units, where the drawing of the line
    // leaves its pen after them. False when the widths cannot be had; the
    // layout then measures each line by itself.
    virtual bool MeasureTextEnds(std::wstring_view text, TextExtent& extent, std::vector<int>& ends) = 0;
    // Draws one line (the stretch of one run on it) as one text call of the
    // platform draws it, its words where the measurement put them; ends,
    // when not null, holds its prefix widths from MeasureTextEnds in the
    // selected font, else the surface measures the line itself.
    virtual void DrawTextAt(int x, int baseline, std::wstring_view text, const int* ends) = 0;

    // ---- Rules
    // A solid line `width` thick, centred on y, from x1 up to (not including)
    // x2. False, with nothing drawn, when the pen cannot be made.
    virtual bool DrawRule(int width, ColorValue color, int x1, int y, int x2) = 0;
};
