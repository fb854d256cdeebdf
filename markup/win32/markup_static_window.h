// The markup control as a real window: a subclassed "STATIC" that owns the
// portable CMarkupStatic together with its window services, its GDI surface
// (which owns the drawing cache) and its Win32 link platform.
//
// Messages: WM_PAINT, WM_PRINT and WM_PRINTCLIENT (their DC, whatever the
// flags; WM_PRINT returns 0) paint the control; WM_ERASEBKGND does nothing;
// WM_MOUSEMOVE, WM_SETCURSOR and the reflected STN_CLICKED go to the link
// handlers. The markup is the control's own: WM_SETTEXT stores it (and,
// like any text set other than through SetWindowText, shows at the next
// layout), while WM_GETTEXT and WM_GETTEXTLENGTH answer with its plain text,
// which is what screen readers read. WM_ENABLE changes nothing drawn: a
// disabled text only reads as unavailable.
#pragma once

#include "win/control.h"
#include "win/win32.h"

#include <memory>
#include <string>

class CMarkupStatic;

namespace markup_win32 {

class MarkupStaticWindow : public win::Control {
public:
    MarkupStaticWindow();
    ~MarkupStaticWindow() override;
    MarkupStaticWindow(const MarkupStaticWindow&) = delete;
    MarkupStaticWindow& operator=(const MarkupStaticWindow&) = delete;

    // Makes the window: the system's "STATIC" class with that text, style,
    // rectangle, parent and id, subclassed so that the handlers below see its
    // messages first. False if it could not be made.
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id);
    bool HasWindow() const;

    // The owner's operations; like the portable control's, the setters show
    // at the next SetWindowText, which lays out and repaints before returning.
    void SetLogFont(const LOGFONTW& lf);
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    void SetVerticalCenter(bool center);
    void SetWindowText(const std::wstring& text);

    // The portable control, for what the wizard does not use (links, commands,
    // tooltips) and for tests and the preview tool.
    CMarkupStatic& Markup();

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    LRESULT OnPrint(HDC dc, DWORD flags) override;
    void OnPrintClient(HDC dc, DWORD flags) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnMouseMove(UINT keys, POINT point) override;
    BOOL OnSetCursor(HWND under, UINT hitTest, UINT mouseMsg) override;
    bool OnReflectedCommand(UINT code) override;

private:
    struct Parts;  // window services, surface, link platform, hand cursor, control
    std::unique_ptr<Parts> m_parts;
};

}  // namespace markup_win32
