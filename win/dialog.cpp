#include "win/dialog.h"

#include "win/resource_bytes.h"

#include <memory>
#include <utility>

namespace win {

namespace {

// What a template header says about placement.
struct TemplatePlacement {
    DWORD style;
    short x;
    short y;
};

TemplatePlacement ReadPlacement(const DLGTEMPLATE* t)
{
    // An extended template starts with version 1 and the signature 0xFFFF:
    //   WORD ver, sig; DWORD helpId, exStyle, style; WORD items; short x, y, cx, cy
    // a plain one with
    //   DWORD style, exStyle; WORD items; short x, y, cx, cy
    const auto* words = reinterpret_cast<const WORD*>(t);
    if (words[0] == 1 && words[1] == 0xFFFF) {
        DWORD style = static_cast<DWORD>(words[6]) | (static_cast<DWORD>(words[7]) << 16);
        return {style, static_cast<short>(words[9]), static_cast<short>(words[10])};
    }
    return {t->style, t->x, t->y};
}

const DLGTEMPLATE* LoadTemplate(UINT id, HINSTANCE module)
{
    if (!module) module = ::GetModuleHandleW(nullptr);
    return static_cast<const DLGTEMPLATE*>(ReadResourceBytes(module, RT_DIALOG, MAKEINTRESOURCEW(id)).data);
}

// Our procedure handles everything at window-procedure level (the dialog is
// subclassed), so the dialog procedure proper only says "not handled".
INT_PTR CALLBACK PassThroughDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

bool IsDialogClass(HWND hwnd)
{
    wchar_t name[16] = {};
    return ::GetClassNameW(hwnd, name, 16) && lstrcmpW(name, L"#32770") == 0;
}

bool IsPushButton(HWND hwnd)
{
    wchar_t name[16] = {};
    if (!::GetClassNameW(hwnd, name, 16) || lstrcmpiW(name, L"Button") != 0) return false;
    const LONG type = ::GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

}  // namespace

// ---- catching the window as it is made ---------------------------------

// The dialog being made on this thread, and the hook that waits for it.
// A dialog made while another is being made (from its OnCreate, say) saves
// and puts back the outer one's state.
struct DialogCreation {
    static thread_local Dialog* pending;
    static thread_local HHOOK hook;

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && pending) {
            auto hwnd = reinterpret_cast<HWND>(wParam);
            // The dialog frame is the first window the dialog manager makes; the
            // class check keeps helper windows (an input method's) out.
            if (IsDialogClass(hwnd)) {
                Dialog* dialog = std::exchange(pending, nullptr);
                dialog->Subclass(hwnd);
            }
        }
        return ::CallNextHookEx(hook, code, wParam, lParam);
    }
};

thread_local Dialog* DialogCreation::pending = nullptr;
thread_local HHOOK DialogCreation::hook = nullptr;

Dialog::Dialog(UINT templateId, HINSTANCE module) : template_(LoadTemplate(templateId, module))
{}

bool Dialog::CreateModeless(HWND owner)
{
    if (!template_ || hwnd()) return false;
    Dialog* const outerPending = DialogCreation::pending;
    const HHOOK outerHook = DialogCreation::hook;
    DialogCreation::hook = ::SetWindowsHookExW(WH_CBT, &DialogCreation::Hook, nullptr, ::GetCurrentThreadId());
    if (!DialogCreation::hook) {
        DialogCreation::hook = outerHook;
        return false;
    }
    DialogCreation::pending = this;
    HWND made = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), template_, owner, &PassThroughDialogProc, 0);
    ::UnhookWindowsHookEx(DialogCreation::hook);
    DialogCreation::hook = outerHook;
    DialogCreation::pending = outerPending;
    if (made && hwnd() != made) {
        // Not caught (cannot happen with a dialog-class template): unusable.
        ::DestroyWindow(made);
        return false;
    }
    return made != nullptr;
}

// ---- the modal run -----------------------------------------------------

INT_PTR Dialog::DoModal(HWND owner)
{
    if (hwnd()) return -1;
    ended_ = false;
    result_ = 0;
    if (!CreateModeless(owner)) return -1;

    // As a modal dialog does: the owner takes no input while we run.
    const bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner) ::EnableWindow(owner, FALSE);

    MSG quit = {};
    const bool quitArrived = RunLoop(quit);

    // Enable the owner before the dialog goes, so activation returns to it.
    if (disabledOwner) ::EnableWindow(owner, TRUE);
    Destroy();
    if (quitArrived) {
        ::PostQuitMessage(static_cast<int>(quit.wParam));
        return IDABORT;
    }
    return result_;
}

bool Dialog::RunLoop(MSG& quit)
{
    MSG msg = {};
    while (!ended_ && hwnd()) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit = msg;
            return true;
        }
        if (got == -1) return false;

        if (IsEarlierInput(msg)) continue;
        if (hwnd() && ::IsDialogMessageW(hwnd(), &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return false;
}

void Dialog::IgnoreInputUntilPainted()
{
    inputGuard_.Changed();
}

bool Dialog::IsEarlierInput(const MSG& msg)
{
    const HWND dialog = hwnd();
    const bool inDialog = msg.hwnd && (msg.hwnd == dialog || ::IsChild(dialog, msg.hwnd));
    const bool onPushButton = inDialog && ::GetParent(msg.hwnd) == dialog && IsPushButton(msg.hwnd);
    return inputGuard_.Drops(msg, onPushButton, inDialog);
}

void Dialog::EndDialog(INT_PTR result)
{
    result_ = result;
    ended_ = true;
    // Wakes a loop that is waiting in GetMessageW, in case this came from
    // somewhere other than one of the loop's own messages.
    if (HWND hwnd = this->hwnd()) ::PostMessageW(hwnd, WM_NULL, 0, 0);
}

// ---- work from other threads -------------------------------------------

bool Dialog::PostWork(std::function<void()> work)
{
    return PostWork(hwnd(), std::move(work));
}

bool Dialog::PostWork(HWND dialog, std::function<void()> work)
{
    if (!dialog || !work) return false;
    auto* owned = new std::function<void()>(std::move(work));
    if (!::PostMessageW(dialog, kMsgRunWork, 0, reinterpret_cast<LPARAM>(owned))) {
        delete owned;
        return false;
    }
    return true;
}

void Dialog::DropQueuedWork()
{
    MSG msg;
    while (::PeekMessageW(&msg, hwnd(), kMsgRunWork, kMsgRunWork, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(msg.lParam);
}

// ---- messages ----------------------------------------------------------

LRESULT Dialog::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        const RECT before = GetWindowRect();
        const BOOL focusFirst = OnInitDialog();
        if (ShouldCentre(before)) CentreOnWorkArea();
        return focusFirst;
    }
    case kMsgRunWork: {
        std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
        if (work && *work) (*work)();
        return 0;
    }
    case WM_PAINT: {
        const LRESULT result = Window::HandleMessage(msg, wParam, lParam);
        // The content that changed is on the screen now; a minimised
        // window's paint shows nothing.
        if (inputGuard_.Pending() && !::IsIconic(hwnd())) inputGuard_.Shown(::GetTickCount());
        return result;
    }
    case WM_NCDESTROY: {
        DropQueuedWork();
        return Window::HandleMessage(msg, wParam, lParam);
    }
    default:
        return Window::HandleMessage(msg, wParam, lParam);
    }
}

BOOL Dialog::OnInitDialog()
{
    return TRUE;
}
void Dialog::OnOK()
{
    EndDialog(IDOK);
}
void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool Dialog::OnCommand(UINT id, UINT /*code*/, HWND /*control*/)
{
    switch (id) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    default:
        return false;
    }
}

UINT Dialog::GetDefId() const
{
    const LRESULT reply = SendMessage(DM_GETDEFID);
    return HIWORD(reply) == DC_HASDEFID ? LOWORD(reply) : 0;
}

void Dialog::SetDefId(UINT id)
{
    SendMessage(DM_SETDEFID, id);
}

// ---- placement ---------------------------------------------------------

bool Dialog::ShouldCentre(const RECT& beforeInit) const
{
    const TemplatePlacement placement = ReadPlacement(template_);
    if (placement.x != 0 || placement.y != 0) return false;
    if (placement.style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) return false;
    if (IsWindowVisible() || ::GetWindow(hwnd(), GW_OWNER)) return false;
    const RECT now = GetWindowRect();
    return now.left == beforeInit.left && now.top == beforeInit.top;
}

void Dialog::CentreOnWorkArea()
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY);
    if (!::GetMonitorInfoW(monitor, &info)) return;
    const RECT& area = info.rcWork;
    const RECT rc = GetWindowRect();
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    int x = area.left + ((area.right - area.left) - width) / 2;
    int y = area.top + ((area.bottom - area.top) - height) / 2;
    // Too big for the work area: keep the top-left corner on it.
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win
