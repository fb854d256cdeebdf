#include "markup/win32/markup_static_window.h"

#include "markup/markup_static.h"
#include "markup/win32/gdi_conversions.h"
#include "markup/win32/gdi_markup_surface.h"
#include "markup/win32/hand_cursor.h"
#include "markup/win32/system_colors.h"
#include "markup/win32/win32_link_platform.h"
#include "markup/win32/win32_window_services.h"
#include "win/window_text.h"

namespace markup_win32 {

// Declared in the order they must be made; the control, made last, goes
// first and never sees dead services, surface, platform or cursor.
struct MarkupStaticWindow::Parts {
    Parts(MarkupStaticWindow& window, std::function<LRESULT()> defaultProcessing)
        : services(window, std::move(defaultProcessing)), handCursor(LoadHandCursor()),
          control(services, surface, platform)
    {
        control.SetHandCursor(reinterpret_cast<CursorHandle>(handCursor.get()));
    }

    Win32WindowServices services;
    GdiMarkupSurface surface;
    Win32LinkPlatform platform;
    win::Cursor handCursor;
    CMarkupStatic control;
};

MarkupStaticWindow::MarkupStaticWindow()
{
    // The control reads its default colours when it is made.
    InstallSystemColors();
    m_parts = std::make_unique<Parts>(*this, [this] { return Default(); });
}

// The window goes before the parts it paints with.
MarkupStaticWindow::~MarkupStaticWindow()
{
    Destroy();
}

// The window is made without text, so the markup never becomes its own
// text; the control keeps it.
bool MarkupStaticWindow::Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id)
{
    if (!CreateControl(L"STATIC", L"", style, rect, parent, id)) return false;
    m_parts->services.StoreWindowText(text ? text : L"");
    return true;
}

bool MarkupStaticWindow::HasWindow() const
{
    return hwnd() != nullptr;
}

void MarkupStaticWindow::SetLogFont(const LOGFONTW& lf)
{
    m_parts->control.SetLogFont(FromLogFontW(lf));
}

COLORREF MarkupStaticWindow::SetTextColor(COLORREF color)
{
    return static_cast<COLORREF>(m_parts->control.SetTextColor(static_cast<ColorValue>(color)));
}

COLORREF MarkupStaticWindow::SetBkColor(COLORREF color)
{
    return static_cast<COLORREF>(m_parts->control.SetBkColor(static_cast<ColorValue>(color)));
}

void MarkupStaticWindow::SetVerticalCenter(bool center)
{
    m_parts->control.SetVerticalCenter(center);
}

void MarkupStaticWindow::SetWindowText(const std::wstring& text)
{
    m_parts->control.SetWindowText(text);
}

CMarkupStatic& MarkupStaticWindow::Markup()
{
    return m_parts->control;
}

// ---- handlers ------------------------------------------------------------

LRESULT MarkupStaticWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT:
        m_parts->services.StoreWindowText(win::TextOfSetText(lParam));
        return TRUE;
    case WM_GETTEXT:
        return win::AnswerGetText(m_parts->services.PlainText(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return win::AnswerGetTextLength(m_parts->services.PlainText());
    case WM_ENABLE:
        return 0;
    default:
        return win::Control::HandleMessage(msg, wParam, lParam);
    }
}

void MarkupStaticWindow::OnPaint()
{
    win::PaintScope paint(hwnd());
    m_parts->control.PaintTo(reinterpret_cast<TargetDc>(paint.dc()));
}

// Whatever the flags ask for, the control draws itself whole.
LRESULT MarkupStaticWindow::OnPrint(HDC dc, DWORD /*flags*/)
{
    m_parts->control.PaintTo(reinterpret_cast<TargetDc>(dc));
    return 0;
}

void MarkupStaticWindow::OnPrintClient(HDC dc, DWORD /*flags*/)
{
    m_parts->control.PaintTo(reinterpret_cast<TargetDc>(dc));
}

// The cache covers the whole client area; erasing would only flicker.
BOOL MarkupStaticWindow::OnEraseBkgnd(HDC /*dc*/)
{
    return TRUE;
}

// The control asks for the cursor position itself; the default processing
// it gives the message is what the static class would have done.
void MarkupStaticWindow::OnMouseMove(UINT /*keys*/, POINT /*point*/)
{
    m_parts->control.OnMouseMove();
}

BOOL MarkupStaticWindow::OnSetCursor(HWND /*under*/, UINT /*hitTest*/, UINT /*mouseMsg*/)
{
    return static_cast<BOOL>(m_parts->control.OnSetCursor());
}

bool MarkupStaticWindow::OnReflectedCommand(UINT code)
{
    if (code != STN_CLICKED) return false;
    m_parts->control.OnClicked();
    return true;
}

}  // namespace markup_win32
