// What the markup control needs of its own window: its text, visibility,
// style and font, an immediate repaint, the cursor, the default processing
// of the message being handled, and the link tooltips. The Win32 side
// implements it over the control's HWND; the tests answer from fields and
// log what was asked.
#pragma once

#include "markup/log_font.h"
#include "markup/pixel_geometry.h"

#include <cstdint>
#include <string>

using CursorHandle = std::uintptr_t;  // 0 is "none"

class MarkupWindowServices {
public:
    virtual ~MarkupWindowServices() = default;

    // ---- Text, look and place
    virtual std::wstring GetWindowText() = 0;
    virtual void StoreWindowText(const std::wstring& text) = 0;
    virtual bool IsWindowVisible() = 0;
    virtual bool HasTransparentExStyle() = 0;  // WS_EX_TRANSPARENT
    virtual PixelRect GetClientRect() = 0;
    // The font the window was given (WM_GETFONT); false when it has none.
    virtual bool GetControlFont(LogFont& out) = 0;
    // Invalidates and repaints before returning (RDW_INVALIDATE | RDW_ERASE |
    // RDW_UPDATENOW); on Windows the paint calls the control's PaintTo. A
    // hidden window gets no paint.
    virtual void RepaintNow() = 0;

    // ---- Cursor and mouse
    virtual PixelPoint GetCursorPos() = 0;  // screen coordinates
    // Client to screen for both corners; for a right-to-left window the
    // Win32 side then swaps left and right.
    virtual PixelRect ClientToScreen(const PixelRect& rect) = 0;
    virtual CursorHandle SetCursor(CursorHandle cursor) = 0;  // returns the previous one
    // What the window would have done with the message being handled, had
    // the control not handled it; that result.
    virtual std::intptr_t DefaultProcessing() = 0;

    // ---- Link tooltips (used only while the control has them enabled)
    virtual int GetToolCount() = 0;
    virtual void DeleteTool(unsigned id) = 0;
    virtual void AddTool(const std::wstring& text, const PixelRect& rect, unsigned id) = 0;
};
