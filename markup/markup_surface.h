// What the markup control needs from its window and from the drawing
// platform. The Win32 side implements it over GDI and the control's HWND; the
// tests implement it with fixed metrics and a log.
//
// The surface owns the drawing cache (a memory DC with a client-sized bitmap)
// and releases it when it goes; the control only asks for it to be rebuilt,
// filled, drawn into and copied. Every drawing call below except the two
// copies acts on the cache.
#pragma once

#include "markup/log_font.h"
#include "markup/named_colors.h"
#include "markup/pixel_geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

// Opaque platform handles; 0 is "none".
using TargetDc = std::uintptr_t;    // the device context a paint draws to
using FontHandle = std::uintptr_t;

struct FontMetrics {
    int tmAscent = 0;
    int tmDescent = 0;
};

class MarkupSurface {
public:
    virtual ~MarkupSurface() = default;

    // ---- The control's window
    virtual std::wstring GetWindowText() = 0;
    virtual void StoreWindowText(const std::wstring& text) = 0;
    virtual bool IsWindowVisible() = 0;
    virtual bool HasTransparentExStyle() = 0;  // WS_EX_TRANSPARENT
    virtual PixelRect GetClientRect() = 0;
    // Invalidates and repaints before returning (RDW_INVALIDATE | RDW_ERASE |
    // RDW_UPDATENOW); on Windows the paint calls the control's PaintTo.
    virtual void RepaintNow() = 0;

    // ---- The drawing cache
    // Drops the old cache and makes a width x height one holding a copy of
    // what the target shows there.
    virtual void RebuildCache(TargetDc target, int width, int height) = 0;
    virtual void CopyCacheToTarget(TargetDc target, int width, int height) = 0;
    virtual void FillCache(ColorValue color) = 0;  // the whole client rectangle

    // ---- Fonts
    // The font the window was given (WM_GETFONT); false when it has none.
    virtual bool GetControlFont(LogFont& out) = 0;
    // The font selected in the target DC; false when there is none.
    virtual bool GetTargetFont(TargetDc target, LogFont& out) = 0;
    virtual LogFont GetSystemFont() = 0;  // the stock SYSTEM_FONT
    virtual FontHandle MakeFont(const LogFont& lf) = 0;  // 0 on failure
    virtual FontHandle SelectCacheFont(FontHandle font) = 0;  // returns the displaced font
    virtual void DestroyFont(FontHandle font) = 0;
    virtual FontMetrics GetFontMetrics() = 0;  // of the selected font

    // ---- Text
    virtual void SetBaselineAlignment() = 0;  // TA_BASELINE: y is the baseline
    virtual void SetTextColor(ColorValue color) = 0;
    virtual void SetBkColor(ColorValue color) = 0;  // opaque cells of that colour
    virtual void SetTransparentBackground() = 0;
    // One line in the selected font; cy is the line height even for blanks.
    virtual TextExtent MeasureText(std::wstring_view text) = 0;
    virtual void DrawTextAt(int x, int baseline, std::wstring_view text) = 0;

    // ---- Rules
    // A solid line `width` thick, centred on y, from x1 up to (not including)
    // x2. False, with nothing drawn, when the pen cannot be made.
    virtual bool DrawRule(int width, ColorValue color, int x1, int y, int x2) = 0;

    // ---- Link tooltips (used only while the control has them enabled)
    virtual int GetToolCount() = 0;
    virtual void DeleteTool(unsigned id) = 0;
    virtual void AddTool(const std::wstring& text, const PixelRect& rect, unsigned id) = 0;
};
