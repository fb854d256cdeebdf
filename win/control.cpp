/*
 * Makes child windows of system classes and subclasses them, so a control counts as made only when
 * both steps succeed.
 */
#include "win/control.h"

namespace win {

bool Control::CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect, HWND parent,
                            UINT id, DWORD exStyle)
{
    // One object wraps one window, so a second create on the same object is refused.
    if (hwnd()) return false;
    HWND hwnd =
        ::CreateWindowExW(exStyle, className, text ? text : L"", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                          ::GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return false;
    // A window that cannot be subclassed would run without our handlers, so it is destroyed and
    // the call leaves no window behind.
    if (!Subclass(hwnd)) {
        ::DestroyWindow(hwnd);
        return false;
    }
    return true;
}

bool Button::Create(const wchar_t* caption, DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateControl(L"BUTTON", caption, style, rect, parent, id);
}

void Button::SetButtonStyle(UINT style, bool redraw)
{
    SendMessage(BM_SETSTYLE, style, redraw ? TRUE : FALSE);
}

}  // namespace win
