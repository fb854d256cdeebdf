// MarkupWindowServices over the control's HWND: its text, look and font, the
// immediate repaint, the cursor, the message's default processing, and the
// link tooltip window, which it makes on first use and destroys.
//
// The markup is kept here rather than as the window's own text: what the
// window answers to WM_GETTEXT is the plain text a reader is to hear
// (markup_plain_text.h), worked out when someone first asks for it.
#pragma once

#include "markup/markup_window_services.h"
#include "win/window.h"

#include <functional>

namespace markup_win32 {

class Win32WindowServices : public MarkupWindowServices {
public:
    // window must outlive the services; it may get its HWND later.
    // defaultProcessing gives the message being handled its default processing.
    Win32WindowServices(const win::Window& window, std::function<LRESULT()> defaultProcessing);
    ~Win32WindowServices() override;
    Win32WindowServices(const Win32WindowServices&) = delete;
    Win32WindowServices& operator=(const Win32WindowServices&) = delete;

    std::wstring GetWindowText() override;
    void StoreWindowText(const std::wstring& text) override;
    // The markup's plain text, for WM_GETTEXT and WM_GETTEXTLENGTH.
    const std::wstring& PlainText();
    bool IsWindowVisible() override;
    bool HasTransparentExStyle() override;
    PixelRect GetClientRect() override;
    bool GetControlFont(LogFont& out) override;
    void RepaintNow() override;

    PixelPoint GetCursorPos() override;
    PixelRect ClientToScreen(const PixelRect& rect) override;
    CursorHandle SetCursor(CursorHandle cursor) override;
    std::intptr_t DefaultProcessing() override;

    int GetToolCount() override;
    void DeleteTool(unsigned id) override;
    void AddTool(const std::wstring& text, const PixelRect& rect, unsigned id) override;

private:
    HWND hwnd() const { return window_.hwnd(); }
    HWND ToolTipWindow(bool create);

    const win::Window& window_;
    std::function<LRESULT()> defaultProcessing_;
    HWND toolTip_ = nullptr;
    std::wstring markup_;
    std::wstring plainText_;
    bool plainTextStale_ = false;
};

}  // namespace markup_win32
