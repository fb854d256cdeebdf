// The markup control as a real window: a subclassed "STATIC" that owns the
// portable CMarkupStatic together with its GDI surface (which owns the
// drawing cache) and its Win32 link platform.
//
// Messages: WM_PAINT and WM_PRINT (wParam's DC, any lParam, returns 0) go to
// PaintTo; WM_ERASEBKGND does nothing; WM_MOUSEMOVE, WM_SETCURSOR and the
// reflected STN_CLICKED go to the link handlers.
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

  // CStatic::Create: a "STATIC" window with that text, style, rectangle,
  // parent and id, subclassed. False if it could not be made.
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

 private:
  struct Parts;  // surface, link platform, control and hand cursor
  std::unique_ptr<Parts> m_parts;
};

}  // namespace markup_win32
