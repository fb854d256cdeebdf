/*
 * Keeps two hidden reader texts in step with the painted heading and status line, and tells
 * readers of a new page once.
 */
#include "wizard/win32/accessible_page.h"

#include "wizard/win32/page_focus.h"

namespace {

// Reads the window's own WS_VISIBLE bit, so a hidden or minimised dialog does not count as hiding
// it.
bool IsShown(const win::Window& window)
{
    return window.hwnd() && (::GetWindowLongW(window.hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void TellNameChanged(HWND hwnd)
{
    if (hwnd) ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

void AccessiblePage::Create(HWND dialog)
{
    m_heading.window.Create(m_heading.rect, dialog, kHeadingTextId);
    m_status.window.Create(m_status.rect, dialog, kStatusTextId);
}

// The line's text, over the place it is painted, shown only while there is
// one. The window draws nothing, so neither a move nor showing or hiding it
// needs anything repainted.
void AccessiblePage::Put(Text& text, const Line& line)
{
    win::ReaderText& window = text.window;
    if (!window.hwnd()) return;
    const bool show = !line.text.empty();
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    // Same rect as last time: neither move nor size.
    if (SameRect(text.rect, line.rect)) flags |= SWP_NOMOVE | SWP_NOSIZE;
    if (show != IsShown(window)) flags |= show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    // The rect is remembered before the call, so the next Put compares with this line.
    text.rect = line.rect;
    // The text is set even while the window stays hidden.
    window.SetText(line.text);
    // SetWindowPos is skipped only when the rect is unchanged and the window neither shows nor
    // hides.
    if ((flags & (SWP_NOMOVE | SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != SWP_NOMOVE)
        window.SetWindowPos(nullptr, line.rect.left, line.rect.top, line.rect.right - line.rect.left,
                            line.rect.bottom - line.rect.top, flags);
}

void AccessiblePage::Present(HWND body, const Line& heading, const Line& status)
{
    Put(m_heading, heading);
    Put(m_status, status);
    // Only the first Present after PageChanged tells readers; later repaints stop here.
    if (!m_pageChanged) return;
    m_pageChanged = false;
    // The focus goes first, then the name changes of the heading, the status line and the body, in
    // that order.
    FocusPageButton(::GetParent(body));
    if (IsShown(m_heading.window)) TellNameChanged(m_heading.window.hwnd());
    if (IsShown(m_status.window)) TellNameChanged(m_status.window.hwnd());
    TellNameChanged(body);
}
