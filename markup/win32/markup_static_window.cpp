#include "markup/win32/markup_static_window.h"

#include "markup/markup_static.h"
#include "markup/win32/gdi_markup_surface.h"
#include "markup/win32/hand_cursor.h"
#include "markup/win32/system_colors.h"
#include "markup/win32/win32_link_platform.h"

namespace markup_win32 {

// Declared in the order they must be made; the control, made last, goes
// first and never sees a dead surface, platform or cursor.
struct MarkupStaticWindow::Parts {
  Parts(MarkupStaticWindow& window, std::function<LRESULT()> defaultProcessing)
      : surface(window),
        platform(window, std::move(defaultProcessing)),
        handCursor(LoadHandCursor()),
        control(surface, platform) {
    control.SetHandCursor(reinterpret_cast<CursorHandle>(handCursor.get()));
  }

  GdiMarkupSurface surface;
  Win32LinkPlatform platform;
  win::Cursor handCursor;
  CMarkupStatic control;
};

MarkupStaticWindow::MarkupStaticWindow() {
  // The control reads its default colours when it is made.
  InstallSystemColors();
  m_parts = std::make_unique<Parts>(*this, [this] { return Default(); });
}

// The window goes before the parts it paints with.
MarkupStaticWindow::~MarkupStaticWindow() { Destroy(); }

bool MarkupStaticWindow::Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent,
                                UINT id) {
  return CreateControl(L"STATIC", text, style, rect, parent, id);
}

bool MarkupStaticWindow::HasWindow() const { return hwnd() != nullptr; }

void MarkupStaticWindow::SetLogFont(const LOGFONTW& lf) { m_parts->control.SetLogFont(FromLogFontW(lf)); }

COLORREF MarkupStaticWindow::SetTextColor(COLORREF color) {
  return static_cast<COLORREF>(m_parts->control.SetTextColor(static_cast<ColorValue>(color)));
}

COLORREF MarkupStaticWindow::SetBkColor(COLORREF color) {
  return static_cast<COLORREF>(m_parts->control.SetBkColor(static_cast<ColorValue>(color)));
}

void MarkupStaticWindow::SetVerticalCenter(bool center) { m_parts->control.SetVerticalCenter(center); }

void MarkupStaticWindow::SetWindowText(const std::wstring& text) { m_parts->control.SetWindowText(text); }

CMarkupStatic& MarkupStaticWindow::Markup() { return m_parts->control; }

LRESULT MarkupStaticWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  CMarkupStatic& control = m_parts->control;
  switch (msg) {
    case WM_PAINT: {
      win::PaintScope paint(hwnd());
      control.PaintTo(reinterpret_cast<TargetDc>(paint.dc()));
      return 0;
    }
    // Whatever lParam asks for, the control draws itself whole.
    case WM_PRINT:
    case WM_PRINTCLIENT:
      control.PaintTo(static_cast<TargetDc>(wParam));
      return 0;
    // The cache covers the whole client area; erasing would only flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_MOUSEMOVE: return control.OnMouseMove();
    case WM_SETCURSOR: return control.OnSetCursor();
    case win::kMsgReflectedCommand:
      if (HIWORD(wParam) == STN_CLICKED) {
        control.OnClicked();
        return TRUE;
      }
      return FALSE;
    default: return Control::HandleMessage(msg, wParam, lParam);
  }
}

}  // namespace markup_win32
