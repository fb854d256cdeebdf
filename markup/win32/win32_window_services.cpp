/*
 * Serves the portable markup control from its window: the stored markup and its plain text, the
 * window's style, client area, font and repaint, the cursor, default message handling, and one
 * tooltip window for link tips. The window is held by reference, so its HWND is read anew on each
 * call and may still be null. StoreWindowText marks the plain text stale and PlainText rebuilds it
 * on the next request. AddTool makes the tooltip on first use.
 */
#include "markup/win32/win32_window_services.h"

#include "markup/markup_plain_text.h"
#include "markup/win32/gdi_conversions.h"
#include "win/common_controls.h"

#include <commctrl.h>

#include <utility>

namespace markup_win32 {

Win32WindowServices::Win32WindowServices(const win::Window& window, std::function<LRESULT()> defaultProcessing)
    : window_(window), defaultProcessing_(std::move(defaultProcessing))
{}

Win32WindowServices::~Win32WindowServices()
{
    // The IsWindow check keeps a tooltip already destroyed with its owner window from being
    // destroyed a second time.
    if (toolTip_ && ::IsWindow(toolTip_)) ::DestroyWindow(toolTip_);
}

// ---- text, look and place ------------------------------------------------

std::wstring Win32WindowServices::GetWindowText()
{
    return markup_;
}

// Nothing reaches the window's own text, so the static class never paints
// the markup itself, and the system tells readers of no change: the owner
// tells them once, when its page changes.
void Win32WindowServices::StoreWindowText(const std::wstring& text)
{
    // Equal text returns early, so the plain text is not worked out again.
    if (text == markup_) return;
    markup_ = text;
    plainTextStale_ = true;
}

const std::wstring& Win32WindowServices::PlainText()
{
    if (plainTextStale_) {
        // A store followed by WM_GETTEXTLENGTH and WM_GETTEXT converts the markup only once.
        plainText_ = MarkupPlainText(markup_);
        plainTextStale_ = false;
    }
    return plainText_;
}

bool Win32WindowServices::IsWindowVisible()
{
    return window_.IsWindowVisible();
}

bool Win32WindowServices::HasTransparentExStyle()
{
    return (::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

PixelRect Win32WindowServices::GetClientRect()
{
    RECT rc = {};
    // Without a window yet, the rectangle stays all zero.
    if (hwnd()) ::GetClientRect(hwnd(), &rc);
    return PixelRect{rc.left, rc.top, rc.right, rc.bottom};
}

bool Win32WindowServices::GetControlFont(LogFont& out)
{
    // WM_GETFONT gives null while the control uses the system font; what that yields is left to
    // ReadLogFont.
    auto font = reinterpret_cast<HGDIOBJ>(window_.SendMessage(WM_GETFONT));
    return ReadLogFont(font, out);
}

void Win32WindowServices::RepaintNow()
{
    // RDW_UPDATENOW paints before returning, so a new layout shows at once; the WM_ERASEBKGND that
    // RDW_ERASE causes is ignored by the window.
    if (hwnd()) ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- cursor and mouse ----------------------------------------------------

PixelPoint Win32WindowServices::GetCursorPos()
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    return PixelPoint{pt.x, pt.y};
}

PixelRect Win32WindowServices::ClientToScreen(const PixelRect& rect)
{
    POINT topLeft = {rect.left, rect.top};
    POINT bottomRight = {rect.right, rect.bottom};
    ::ClientToScreen(hwnd(), &topLeft);
    ::ClientToScreen(hwnd(), &bottomRight);
    PixelRect out{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    // A mirrored window maps its left edge to the right on the screen.
    if (::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) std::swap(out.left, out.right);
    // After the swap, left is again the smaller screen coordinate.
    return out;
}

CursorHandle Win32WindowServices::SetCursor(CursorHandle cursor)
{
    return reinterpret_cast<CursorHandle>(::SetCursor(reinterpret_cast<HCURSOR>(cursor)));
}

std::intptr_t Win32WindowServices::DefaultProcessing()
{
    // Without a callback, the result is 0.
    return defaultProcessing_ ? defaultProcessing_() : 0;
}

// ---- link tooltips ---------------------------------------------------------

HWND Win32WindowServices::ToolTipWindow(bool create)
{
    // A tooltip destroyed elsewhere, such as with its owner, is forgotten so that a new one can be
    // made.
    if (toolTip_ && !::IsWindow(toolTip_)) toolTip_ = nullptr;
    // GetToolCount and DeleteTool pass create false, so they never make a tooltip; none is made
    // before the control has a window.
    if (toolTip_ || !create || !hwnd()) return toolTip_;
    win::InitCommonControlsExAtRunTime(ICC_WIN95_CLASSES);
    // Owned by the control and topmost; TTS_ALWAYSTIP shows tips even while the control's window
    // is inactive.
    toolTip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    return toolTip_;
}

namespace {

TOOLINFOW ToolFor(HWND control, unsigned id)
{
    TOOLINFOW ti = {};
    // The size every comctl32 since Windows 2000 accepts.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = control;
    ti.uId = id;
    return ti;
}

}  // namespace

int Win32WindowServices::GetToolCount()
{
    HWND tip = ToolTipWindow(false);
    // With no tooltip yet there are no tools, so the count is 0.
    return tip ? static_cast<int>(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}

void Win32WindowServices::DeleteTool(unsigned id)
{
    HWND tip = ToolTipWindow(false);
    if (!tip) return;
    TOOLINFOW ti = ToolFor(hwnd(), id);
    ::SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32WindowServices::AddTool(const std::wstring& text, const PixelRect& rect, unsigned id)
{
    HWND tip = ToolTipWindow(true);
    if (!tip) return;
    TOOLINFOW ti = ToolFor(hwnd(), id);
    // The tooltip watches the control's mouse messages itself, so no message
    // loop has to relay them.
    ti.uFlags = TTF_SUBCLASS;
    // The rectangle is in the control's client coordinates.
    ti.rect = RECT{rect.left, rect.top, rect.right, rect.bottom};
    ti.lpszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace markup_win32
