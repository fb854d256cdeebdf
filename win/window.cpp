/*
 * Binds a C++ Window object to an HWND and routes that window's messages to virtual handlers. The
 * HWND is either one it creates with its own class or an existing one it subclasses. The object's
 * pointer lives in GWLP_USERDATA; ClassProc or SubclassProc reads it and calls Dispatch. Dispatch
 * records the current message for Default and unbinds on WM_NCDESTROY. Each default handler
 * forwards to the original procedure or DefWindowProcW, so a derived class overrides only what it
 * changes.
 */
#include "win/window.h"

#include <vector>

namespace win {

namespace {

const wchar_t kClassName[] = L"CorrivaneWindow";

// LOWORD and HIWORD give unsigned 16-bit values; through short, 0xFFFF becomes -1, one pixel left
// of or above the client area.
POINT PointFrom(LPARAM lParam)
{
    // Signed: positions left of or above the client area are negative.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

// ---- binding -----------------------------------------------------------

Window::~Window()
{
    // Nothing to do for an object never bound, or already unbound by WM_NCDESTROY.
    HWND hwnd = this->hwnd();
    if (!hwnd) return;
    ::DestroyWindow(hwnd);  // ends with WM_NCDESTROY, which unbinds
    // DestroyWindow fails from another thread; never leave the window
    // pointing at a dead object.
    if (this->hwnd()) Unbind();
}

Window* Window::FromHandle(HWND hwnd)
{
    if (!hwnd) return nullptr;
    DWORD pid = 0;
    // A window of another process may hold any value in its user data, and its procedure address
    // says nothing about this process.
    if (!::GetWindowThreadProcessId(hwnd, &pid) || pid != ::GetCurrentProcessId()) return nullptr;
    // Only our procedures put a Window* into GWLP_USERDATA; other windows may
    // keep anything there.
    auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    if (proc != &Window::ClassProc && proc != &Window::SubclassProc) return nullptr;
    return reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Window::Bind(HWND hwnd)
{
    // Called from ClassProc on WM_NCCREATE before that message is dispatched, so hwnd() is valid
    // in every handler from then on.
    hwnd_.store(hwnd, std::memory_order_release);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Window::Unbind()
{
    HWND hwnd = this->hwnd();
    if (!hwnd) return;
    // The original procedure goes back only while ours is still installed; if another procedure
    // was put in over ours, restoring would drop it.
    if (originalProc_ && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &Window::SubclassProc)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalProc_));
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    originalProc_ = nullptr;
    hwnd_.store(nullptr, std::memory_order_release);
}

bool Window::Create(DWORD exStyle, const wchar_t* title, DWORD style, const RECT& rect, HWND parent, UINT id)
{
    // A Window binds one HWND at a time; Create on a bound object fails.
    if (hwnd()) return false;
    // Registered once per process, on first use.
    static const ATOM atom = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &Window::ClassProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return ::RegisterClassExW(&wc);
    }();
    if (!atom) return false;
    // The object rides in lpCreateParams for ClassProc to bind on WM_NCCREATE; the id goes in the
    // menu parameter, which for a child window is its control id.
    HWND hwnd =
        ::CreateWindowExW(exStyle, kClassName, title ? title : L"", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                          ::GetModuleHandleW(nullptr), this);
    return hwnd != nullptr;
}

bool Window::Subclass(HWND hwnd)
{
    // Refuses when already bound, on a null handle, or on a window that already belongs to a
    // Window.
    if (this->hwnd() || !hwnd || FromHandle(hwnd)) return false;
    // Only windows of the calling thread, whose messages then reach this object on that same
    // thread.
    if (::GetWindowThreadProcessId(hwnd, nullptr) != ::GetCurrentThreadId()) return false;
    // Bound before the procedure is swapped, so the first message SubclassProc gets already finds
    // the pointer in place.
    Bind(hwnd);
    originalProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::SubclassProc)));
    // A null previous procedure means the swap failed; user data and handle are cleared again so
    // the object stays unbound.
    if (!originalProc_) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        hwnd_.store(nullptr, std::memory_order_release);
        return false;
    }
    return true;
}

void Window::Destroy()
{
    // The binding itself ends through WM_NCDESTROY, which Dispatch turns into Unbind.
    if (HWND hwnd = this->hwnd()) ::DestroyWindow(hwnd);
}

// ---- procedures --------------------------------------------------------

LRESULT CALLBACK Window::ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // WM_NCCREATE is where lpCreateParams first carries the object; any message before it goes to
    // DefWindowProcW.
    if (!self && msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) self->Bind(hwnd);
    }
    if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    return self->Dispatch(msg, wParam, lParam);
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    return self->Dispatch(msg, wParam, lParam);
}

LRESULT Window::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages nest (a handler's SendMessage comes back here), so the current
    // message is saved around each one for Default().
    const CurrentMessage saved = current_;
    // For example, a WM_COMMAND handler that sends WM_SETTEXT sees current_ become WM_SETTEXT
    // inside that call and WM_COMMAND again afterwards.
    current_ = CurrentMessage{msg, wParam, lParam};
    LRESULT result = HandleMessage(msg, wParam, lParam);
    current_ = saved;
    // After the handler, so HandleMessage still has hwnd() during WM_NCDESTROY; afterwards the
    // window no longer points at this object and the destructor has nothing to destroy.
    if (msg == WM_NCDESTROY) Unbind();
    return result;
}

LRESULT Window::Default()
{
    return DefaultProc(current_.msg, current_.wParam, current_.lParam);
}

LRESULT Window::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window keeps its own class's behaviour through the procedure it had; a window
    // of our class gets DefWindowProcW.
    if (originalProc_) return ::CallWindowProcW(originalProc_, hwnd(), msg, wParam, lParam);
    return ::DefWindowProcW(hwnd(), msg, wParam, lParam);
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINT:
        return OnPrint(reinterpret_cast<HDC>(wParam), static_cast<DWORD>(lParam));
    case WM_PRINTCLIENT:
        OnPrintClient(reinterpret_cast<HDC>(wParam), static_cast<DWORD>(lParam));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointFrom(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), PointFrom(lParam));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(OnQueryDragIcon());
    case WM_COMMAND: {
        // A control's notification goes back to the control first, so a
        // control can handle its own clicks; the parent sees what it leaves.
        auto control = reinterpret_cast<HWND>(lParam);
        if (control && control != hwnd()) {
            if (Window* child = FromHandle(control)) {
                // A nonzero answer means the child handled its own notification, so the parent
                // neither sees it nor passes it on.
                if (child->SendMessage(kMsgReflectedCommand, wParam, lParam)) return 0;
            }
        }
        if (OnCommand(LOWORD(wParam), HIWORD(wParam), control)) return 0;
        return Default();
    }
    case kMsgReflectedCommand:
        // Ours alone: never passed on to a system class.
        return OnReflectedCommand(HIWORD(wParam)) ? TRUE : FALSE;
    default:
        return Default();
    }
}

// ---- default handlers: the processing the message would have had -------

int Window::OnCreate(CREATESTRUCTW* /*cs*/)
{
    // The default answer lets creation go on; an override that returns -1 stops it.
    return static_cast<int>(Default());
}
void Window::OnPaint()
{
    Default();
}
LRESULT Window::OnPrint(HDC /*dc*/, DWORD /*flags*/)
{
    return Default();
}
void Window::OnPrintClient(HDC /*dc*/, DWORD /*flags*/)
{
    Default();
}
BOOL Window::OnEraseBkgnd(HDC /*dc*/)
{
    return static_cast<BOOL>(Default());
}
void Window::OnLButtonDown(UINT /*keys*/, POINT /*point*/)
{
    Default();
}
void Window::OnMouseMove(UINT /*keys*/, POINT /*point*/)
{
    Default();
}
BOOL Window::OnSetCursor(HWND /*under*/, UINT /*hitTest*/, UINT /*mouseMsg*/)
{
    return static_cast<BOOL>(Default());
}
HICON Window::OnQueryDragIcon()
{
    return reinterpret_cast<HICON>(Default());
}
bool Window::OnCommand(UINT /*id*/, UINT /*code*/, HWND /*control*/)
{
    // False leaves the command to Default().
    return false;
}
bool Window::OnReflectedCommand(UINT /*code*/)
{
    // False lets the notification go on to the parent's OnCommand.
    return false;
}

// ---- thin calls --------------------------------------------------------

bool Window::SetWindowText(const wchar_t* text)
{
    return ::SetWindowTextW(hwnd(), text ? text : L"") != FALSE;
}

std::wstring Window::GetWindowText() const
{
    HWND hwnd = this->hwnd();
    int length = ::GetWindowTextLengthW(hwnd);
    // A zero length, or a failure, gives an empty string without a second call.
    if (length <= 0) return std::wstring();
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    int copied = ::GetWindowTextW(hwnd, buffer.data(), length + 1);
    // The text may shrink between the two calls, so only the count GetWindowTextW reports copied
    // is kept.
    return std::wstring(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

bool Window::ShowWindow(int command)
{
    return ::ShowWindow(hwnd(), command) != FALSE;
}
bool Window::EnableWindow(bool enable)
{
    return ::EnableWindow(hwnd(), enable) != FALSE;
}
bool Window::IsWindowVisible() const
{
    return ::IsWindowVisible(hwnd()) != FALSE;
}

bool Window::InvalidateRect(const RECT* rect, bool erase)
{
    return ::InvalidateRect(hwnd(), rect, erase) != FALSE;
}

bool Window::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(hwnd(), insertAfter, x, y, cx, cy, flags) != FALSE;
}

RECT Window::GetWindowRect() const
{
    RECT rc = {};
    ::GetWindowRect(hwnd(), &rc);
    return rc;
}

LRESULT Window::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(hwnd(), msg, wParam, lParam);
}

bool Window::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(hwnd(), msg, wParam, lParam) != FALSE;
}

}  // namespace win
