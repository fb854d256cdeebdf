// A MarkupWindowServices that answers from fields and logs what it was asked:
// the control's window with its text, look, cursor and tooltips.
#pragma once

#include "markup/markup_window_services.h"

#include <optional>
#include <string>
#include <vector>

class CMarkupStatic;

struct Tool {
    unsigned id = 0;
    std::wstring text;
    PixelRect rect;
};

class RecordingWindow : public MarkupWindowServices {
public:
    static constexpr std::uintptr_t kPaintDc = 0x7001;  // what RepaintNow paints into

    // ---- What the window looks like; tests set these freely.
    std::wstring windowText;
    bool visible = true;
    bool transparentStyle = false;
    PixelRect client{0, 0, 200, 100};
    std::optional<LogFont> controlFont;
    CMarkupStatic* repaintControl = nullptr;  // RepaintNow paints it into kPaintDc
    PixelPoint cursorPos;
    PixelPoint clientOrigin{1000, 500};   // where client (0, 0) lies on the screen
    CursorHandle currentCursor = 0xA000;  // the arrow

    // ---- What happened.
    int repaints = 0;
    int defaultCalls = 0;
    std::vector<Tool> tools;

    std::wstring GetWindowText() override { return windowText; }
    void StoreWindowText(const std::wstring& text) override { windowText = text; }
    bool IsWindowVisible() override { return visible; }
    bool HasTransparentExStyle() override { return transparentStyle; }
    PixelRect GetClientRect() override { return client; }
    bool GetControlFont(LogFont& out) override;
    void RepaintNow() override;

    PixelPoint GetCursorPos() override { return cursorPos; }
    PixelRect ClientToScreen(const PixelRect& r) override
    {
        return {r.left + clientOrigin.x, r.top + clientOrigin.y, r.right + clientOrigin.x, r.bottom + clientOrigin.y};
    }
    CursorHandle SetCursor(CursorHandle cursor) override
    {
        const CursorHandle previous = currentCursor;
        currentCursor = cursor;
        return previous;
    }
    std::intptr_t DefaultProcessing() override { return ++defaultCalls, 77; }

    int GetToolCount() override { return static_cast<int>(tools.size()); }
    void DeleteTool(unsigned id) override;
    void AddTool(const std::wstring& text, const PixelRect& rect, unsigned id) override
    {
        tools.push_back({id, text, rect});
    }
};
