// winlayer_check: a self-check of the window layer, run under Wine by
// tests/wine/test_winlayer.sh (or on Windows). It makes the caption-less
// 640x480 dialog from the wizard's own template (102, from the program's
// resources), with a subclassed static and a push button, and checks from
// inside the running modal loop: message order, binding and subclassing,
// reflection, the default button, work handed over from other threads, the
// modal loop's ways out and the input it drops after a change (a table),
// handle ownership, and that a thousand repaints leave the number of GDI
// objects unchanged. Prints one PASS or FAIL line per check; exits 1 if any
// failed.

#include "tools/support/gdi_census.h"
#include "win/control.h"
#include "win/dialog.h"
#include "win/gdi.h"
#include "win/handles.h"
#include "win/resource_bytes.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- reporting ---------------------------------------------------------

int g_failures = 0;

void Report(bool ok, const char* name, const char* format = nullptr, ...)
{
    std::printf("%s %s", ok ? "PASS" : "FAIL", name);
    if (format) {
        std::printf(": ");
        va_list args;
        va_start(args, format);
        std::vprintf(format, args);
        va_end(args);
    }
    std::printf("\n");
    std::fflush(stdout);
    if (!ok) ++g_failures;
}

void ExpectEq(const char* name, long long expected, long long actual)
{
    Report(expected == actual, name, "expected %lld, got %lld", expected, actual);
}

void Info(const char* format, ...)
{
    std::printf("INFO ");
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

// ---- GDI object counts -------------------------------------------------

struct GdiSnapshot {
    long wrapped[static_cast<int>(win::HandleKind::Count)];
    long scanned;
    DWORD guiResources;

    static GdiSnapshot Take()
    {
        GdiSnapshot s = {};
        for (int k = 0; k < static_cast<int>(win::HandleKind::Count); ++k)
            s.wrapped[k] = win::LiveHandles(static_cast<win::HandleKind>(k));
        s.scanned = support::CountGdiObjects();
        s.guiResources = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
        return s;
    }
};

void ExpectSameCounts(const char* what, const GdiSnapshot& before, const GdiSnapshot& after)
{
    for (int k = 0; k < static_cast<int>(win::HandleKind::Count); ++k) {
        std::string name =
            std::string(what) + ": live " + win::HandleKindName(static_cast<win::HandleKind>(k)) + " wrappers";
        ExpectEq(name.c_str(), before.wrapped[k], after.wrapped[k]);
    }
    ExpectEq((std::string(what) + ": GDI objects found by handle scan").c_str(), before.scanned, after.scanned);
    ExpectEq((std::string(what) + ": GetGuiResources(GR_GDIOBJECTS)").c_str(), before.guiResources, after.guiResources);
}

// ---- the wizard's template -----------------------------------------------

// WS_POPUP | WS_VISIBLE | WS_BORDER | DS_SETFONT | DS_FIXEDSYS, at (0, 0),
// no controls: the wizard makes its own.
constexpr UINT kWizardTemplateId = 102;

// ---- windows under test ------------------------------------------------

enum : UINT { kLabelId = 200, kNextId = 9002, kOwnChildId = 300 };

// A system "STATIC", subclassed, that handles its own clicks.
class ProbeStatic : public win::Control {
public:
    int reflectedClicks = 0;

    bool Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id)
    {
        return CreateControl(L"STATIC", text, style, rect, parent, id);
    }

protected:
    bool OnReflectedCommand(UINT code) override
    {
        if (code != STN_CLICKED) return false;
        ++reflectedClicks;
        return true;
    }
};

class OwnChild : public win::Window {
public:
    explicit OwnChild(bool failCreate) : failCreate_(failCreate) {}
    int creates = 0;

protected:
    int OnCreate(CREATESTRUCTW* cs) override
    {
        ++creates;
        if (failCreate_) return -1;
        return Window::OnCreate(cs);
    }

private:
    bool failCreate_;
};

// A dialog that ends itself from a message it posts to itself at start. If
// the message does not end it, a timer does, with kNotEnded.
enum : INT_PTR { kNotEnded = 1000 };

class SelfEndingDialog : public win::Dialog {
public:
    SelfEndingDialog(UINT msg, WPARAM wParam) : Dialog(kWizardTemplateId), msg_(msg), wParam_(wParam) {}

protected:
    BOOL OnInitDialog() override
    {
        PostMessage(msg_, wParam_, 0);
        ::SetTimer(hwnd(), 1, 3000, nullptr);
        return Dialog::OnInitDialog();
    }

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_TIMER && wParam == 1) {
            ::KillTimer(hwnd(), 1);
            EndDialog(kNotEnded);
            return 0;
        }
        return Dialog::HandleMessage(msg, wParam, lParam);
    }

private:
    UINT msg_;
    WPARAM wParam_;
};

// A dialog ended by a Cancel command that another thread sends, not posts,
// while the loop sleeps in GetMessageW: the command is handled inside that
// call, which returns only for a posted message, so EndDialog must post one
// or the window stays up. The sender first waits until nothing is due (no
// posted message, input, paint or timer) so that nothing else can wake the
// loop, sends the command, and then asks whether the loop woke: it has
// handed the dialog a message of its queue since, or one waits there, or
// the window is gone already. If not, it posts kMsgLate, which ends the
// loop that EndDialog left asleep, with kNotEnded.
class SentCancelDialog : public win::Dialog {
public:
    SentCancelDialog() : Dialog(kWizardTemplateId) {}

    bool idle = false;   // the loop was seen with nothing due before the send
    bool woken = false;  // and woke after it

    // Waits for the sender to finish its steps, each of them bounded, taking
    // its sends meanwhile: it waits for each.
    void Join()
    {
        HANDLE sender = sender_.get();
        if (!sender) return;
        while (::MsgWaitForMultipleObjects(1, &sender, FALSE, 60000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }

protected:
    BOOL OnInitDialog() override
    {
        sender_ = win::KernelHandle(::CreateThread(nullptr, 0, &SentCancelDialog::Sender, this, 0, nullptr));
        return Dialog::OnInitDialog();
    }

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case kMsgNothingDue:
            return HIWORD(::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT | QS_PAINT | QS_TIMER | QS_HOTKEY)) == 0 ? 1 : 2;
        case kMsgLoopWoke:
            return loopWoke_ || HIWORD(::GetQueueStatus(QS_POSTMESSAGE)) != 0 ? 1 : 2;
        case kMsgLate:
            EndDialog(kNotEnded);
            return 0;
        default:
            // Anything but another thread's send, once the command is in,
            // came through this thread's own loop (or its end).
            if (cancelled_ && !::InSendMessage()) loopWoke_ = true;
            if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) cancelled_ = true;
            return Dialog::HandleMessage(msg, wParam, lParam);
        }
    }

private:
    // Answered 1 for yes and 2 for no; a send to a window that is gone gives 0.
    enum : UINT { kMsgNothingDue = WM_APP + 1, kMsgLoopWoke, kMsgLate };

    static DWORD WINAPI Sender(void* param)
    {
        auto* self = static_cast<SentCancelDialog*>(param);
        HWND dialog = self->hwnd();
        // Each ask is handled inside the loop's GetMessageW, waking nothing;
        // a minute at least bounds the wait for the shown dialog's paints.
        for (int ask = 0; ask < 6000 && !self->idle; ++ask) {
            self->idle = ::SendMessageW(dialog, kMsgNothingDue, 0, 0) == 1;
            if (!self->idle) ::Sleep(10);
        }
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        self->woken = ::SendMessageW(dialog, kMsgLoopWoke, 0, 0) != 2;
        if (!self->woken) ::PostMessageW(dialog, kMsgLate, 0, 0);
        return 0;
    }

    bool cancelled_ = false;
    bool loopWoke_ = false;
    win::KernelHandle sender_;
};

class CheckDialog : public win::Dialog {
public:
    CheckDialog() : Dialog(kWizardTemplateId) {}

    std::vector<UINT> order;
    bool visibleAtInit = true;
    int paints = 0;
    std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
    ProbeStatic label;
    win::Button next;
    DWORD uiThread = 0;
    HWND lastHwnd = nullptr;  // the window, after it is gone

protected:
    int OnCreate(CREATESTRUCTW* cs) override
    {
        order.push_back(WM_CREATE);
        if (Dialog::OnCreate(cs) == -1) return -1;
        SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER);
        next.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, RECT{390, 440, 490, 470}, hwnd(), kNextId);
        label.Create(L"label", WS_CHILD | WS_VISIBLE | SS_NOTIFY, RECT{232, 248, 625, 417}, hwnd(), kLabelId);
        return 0;
    }

    BOOL OnInitDialog() override
    {
        order.push_back(WM_INITDIALOG);
        visibleAtInit = IsWindowVisible();
        uiThread = ::GetCurrentThreadId();
        lastHwnd = hwnd();
        // The checks start from another thread, through PostWork by the
        // window's handle, as the wizard's installer thread hands its page
        // change over.
        DWORD id = 0;
        win::KernelHandle starter(::CreateThread(nullptr, 0, &CheckDialog::Starter, this, 0, &id));
        Report(static_cast<bool>(starter), "a thread can be started to hand work over");
        return Dialog::OnInitDialog();
    }

    bool OnCommand(UINT id, UINT code, HWND control) override
    {
        commands.emplace_back(id, code);
        return Dialog::OnCommand(id, code, control);
    }

    // Paints as the wizard does: a background bitmap through a memory DC, a
    // second bitmap in its place, lines with a pen, a fill with a brush, and
    // a heading in a font of its own.
    void OnPaint() override
    {
        win::PaintScope paint(hwnd());
        HDC dc = paint.dc();
        const RECT outer = GetWindowRect();
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;

        win::MemoryDC memory(dc);
        memory.SelectBitmap(win::CreateCompatibleBitmapFor(dc, width, height));
        {
            win::Brush band = win::CreateSolidBrushOf(RGB(230, 230, 230));
            RECT all = {0, 0, width, height};
            ::FillRect(memory.get(), &all, band.get());
            win::Pen line = win::CreateSolidPen(1, RGB(0, 0, 0));
            win::SelectScope usePen(memory.get(), line.get());
            ::MoveToEx(memory.get(), 213, 50, nullptr);
            ::LineTo(memory.get(), 213, 430);
        }
        ::BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);

        memory.SelectBitmap(win::CreateCompatibleBitmapFor(dc, 31, 189));
        ::BitBlt(dc, 13, 193, 31, 189, memory.get(), 0, 0, SRCCOPY);

        LOGFONTW lf = {};
        lf.lfHeight = 28;
        lf.lfWeight = 650;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = PROOF_QUALITY;
        std::wcscpy(lf.lfFaceName, L"Arial");
        win::Font heading = win::CreateFontFrom(lf);
        win::SelectScope useFont(dc, heading.get());
        ::SetTextColor(dc, RGB(0, 174, 239));
        ::SetBkMode(dc, TRANSPARENT);
        RECT rc = {232, 60, 612, 100};
        ::DrawTextW(dc, L"Welcome", -1, &rc, DT_CALCRECT | DT_SINGLELINE);
        ::DrawTextW(dc, L"Welcome", -1, &rc, DT_SINGLELINE);
        ++paints;
    }

private:
    static DWORD WINAPI Starter(void* param)
    {
        auto* self = static_cast<CheckDialog*>(param);
        const DWORD worker = ::GetCurrentThreadId();
        win::Dialog::PostWork(self->hwnd(), [self, worker] {
            Report(::GetCurrentThreadId() == self->uiThread && worker != self->uiThread,
                   "posted work runs on the dialog's thread, not the poster's");
            self->RunFirstChecks();
        });
        return 0;
    }

    void RunFirstChecks();
    void RunLoopChecks();
    void RunInputCase(size_t index);
    int NextClicks() const;
};

// ---- the checks --------------------------------------------------------

void CheckPlacement(win::Window& dialog, bool visibleAtInit)
{
    const RECT rc = dialog.GetWindowRect();
    ExpectEq("window is 640 wide (outer)", 640, rc.right - rc.left);
    ExpectEq("window is 480 high (outer)", 480, rc.bottom - rc.top);
    Report(!visibleAtInit, "window is still hidden during WM_INITDIALOG");
    Report(dialog.IsWindowVisible(), "window is shown once running");
    const LONG_PTR style = ::GetWindowLongPtrW(dialog.hwnd(), GWL_STYLE);
    Report(!(style & WS_CAPTION) || (style & WS_CAPTION) == WS_BORDER, "window has no caption bar");

    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const long x = work.left + ((work.right - work.left) - 640) / 2;
    const long y = work.top + ((work.bottom - work.top) - 480) / 2;
    ExpectEq("window centred on the work area: left", x, rc.left);
    ExpectEq("window centred on the work area: top", y, rc.top);
}

win::RegKey OpenKey(HKEY root, const wchar_t* subKey)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return win::RegKey();
    return win::RegKey(key);
}

void CheckOwnedHandles()
{
    LOGFONTW lf = {};
    lf.lfHeight = 12;
    std::wcscpy(lf.lfFaceName, L"Arial");

    {  // moving hands the one handle over; the count never doubles
        const long base = win::LiveHandles(win::HandleKind::Font);
        win::Font a = win::CreateFontFrom(lf);
        HFONT raw = a.get();
        win::Font b = std::move(a);
        Report(!a && b.get() == raw, "a moved font leaves its source empty");
        ExpectEq("a moved font is counted once", base + 1, win::LiveHandles(win::HandleKind::Font));
        b.reset();
        ExpectEq("a reset font is no longer counted", base, win::LiveHandles(win::HandleKind::Font));
        Report(::GetObjectType(raw) == 0, "a reset font is deleted");
    }
    {  // release() gives the handle up without deleting it
        win::Font a = win::CreateFontFrom(lf);
        HFONT raw = a.release();
        Report(::GetObjectType(raw) == OBJ_FONT, "a released font is still alive");
        ::DeleteObject(raw);
    }
    {  // a selection scope puts back what the first selection displaced
        win::WindowDC screen(nullptr);
        win::MemoryDC memory(screen.get());
        HGDIOBJ original = ::GetCurrentObject(memory.get(), OBJ_FONT);
        HFONT first = nullptr, second = nullptr;
        {
            win::Font f1 = win::CreateFontFrom(lf);
            lf.lfHeight = 20;
            win::Font f2 = win::CreateFontFrom(lf);
            first = f1.get();
            second = f2.get();
            win::SelectScope scope(memory.get(), f1.get());
            scope.Select(f2.get());
            Report(::GetCurrentObject(memory.get(), OBJ_FONT) == second, "Select swaps the font in");
        }
        Report(::GetCurrentObject(memory.get(), OBJ_FONT) == original, "the scope's end restores the DC's own font");
        Report(::GetObjectType(first) == 0 && ::GetObjectType(second) == 0,
               "both fonts were deleted after being deselected");
    }
    {  // a memory DC frees the bitmap it replaces and the one it holds
        win::WindowDC screen(nullptr);
        win::MemoryDC memory(screen.get());
        win::Bitmap one = win::CreateCompatibleBitmapFor(screen.get(), 8, 8);
        win::Bitmap two = win::CreateCompatibleBitmapFor(screen.get(), 8, 8);
        HBITMAP rawOne = one.get(), rawTwo = two.get();
        memory.SelectBitmap(std::move(one));
        memory.SelectBitmap(std::move(two));
        Report(::GetObjectType(rawOne) == 0, "a bitmap replaced in a memory DC is deleted");
        Report(::GetCurrentObject(memory.get(), OBJ_BITMAP) == rawTwo, "the new bitmap is the one selected");
        memory.reset();
        Report(::GetObjectType(rawTwo) == 0, "the held bitmap goes with the memory DC");
    }

    // System handles: each kind counted while owned, closed once.
    const long baseKernel = win::LiveHandles(win::HandleKind::Kernel);
    const long baseKey = win::LiveHandles(win::HandleKind::RegKey);
    {
        win::KernelHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        win::KernelHandle moved = std::move(event);
        win::KernelHandle invalid(INVALID_HANDLE_VALUE);  // a failed CreateFile: nothing owned
        win::RegKey key = OpenKey(HKEY_CURRENT_USER, L"Software");
        win::RegKey missing = OpenKey(HKEY_CURRENT_USER, L"Software\\no such key here");
        Report(static_cast<bool>(moved) && !invalid && static_cast<bool>(key) && !missing,
               "system handles: open ones are held, failures are empty");
        ExpectEq("kernel handles: one counted", baseKernel + 1, win::LiveHandles(win::HandleKind::Kernel));
        ExpectEq("registry keys: one counted", baseKey + 1, win::LiveHandles(win::HandleKind::RegKey));
    }
    ExpectEq("kernel handles: closed at scope end", baseKernel, win::LiveHandles(win::HandleKind::Kernel));
    ExpectEq("registry keys: closed at scope end", baseKey, win::LiveHandles(win::HandleKind::RegKey));

    // The hand cursor's source, for whoever needs it on this system.
    wchar_t path[MAX_PATH] = {};
    ::GetWindowsDirectoryW(path, MAX_PATH);
    std::wcscat(path, L"\\winhlp32.exe");
    win::Module help = win::LoadModule(path);
    const bool loaded = static_cast<bool>(help);
    win::Cursor hand;
    if (help) hand = win::DuplicateCursor(::LoadCursorW(help.get(), MAKEINTRESOURCEW(106)));
    help.reset();
    Info("winhlp32.exe %s; its cursor 106 %s", loaded ? "loads" : "does not load",
         hand ? "copied, and the copy outlives the module" : "is not available");
}

void CheckDialog::RunFirstChecks()
{
    ExpectEq("WM_CREATE and WM_INITDIALOG both seen", 2, static_cast<long long>(order.size()));
    Report(order.size() == 2 && order[0] == WM_CREATE && order[1] == WM_INITDIALOG,
           "WM_CREATE comes before WM_INITDIALOG");
    CheckPlacement(*this, visibleAtInit);

    // Binding: the dialog and both controls map back to their objects, and
    // the controls' messages pass through our procedure.
    Report(win::Window::FromHandle(hwnd()) == this, "the dialog's HWND maps to its object");
    Report(win::Window::FromHandle(label.hwnd()) == &label, "the static's HWND maps to its object");
    Report(win::Window::FromHandle(next.hwnd()) == &next, "the button's HWND maps to its object");
    Report(win::Window::FromHandle(::GetDesktopWindow()) == nullptr, "a window that is not ours maps to nothing");
    label.SetWindowText(L"changed");
    Report(label.GetWindowText() == L"changed", "the static's own procedure still stores its text");

    // Reflection: the static's STN_CLICKED goes back to the static and is
    // handled there; the button's BN_CLICKED reaches the dialog.
    commands.clear();
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ExpectEq("a click on the static is reflected back to it", 1, label.reflectedClicks);
    bool dialogSawLabel = false;
    for (const auto& c : commands) dialogSawLabel |= c.first == kLabelId;
    Report(!dialogSawLabel, "a reflected notification the control handled skips the dialog");
    commands.clear();
    next.SendMessage(BM_CLICK);
    Report(commands.size() == 1 && commands[0].first == kNextId && commands[0].second == BN_CLICKED,
           "the button's click reaches the dialog as BN_CLICKED of 9002");

    // Buttons and the default button.
    next.SetWindowText(L"Next");
    Report(next.GetWindowText() == L"Next", "a button takes its caption");
    next.ShowWindow(SW_HIDE);
    const bool hidden = !next.IsWindowVisible();
    next.ShowWindow(SW_SHOW);
    Report(hidden && next.IsWindowVisible(), "a button hides and shows");
    next.EnableWindow(false);
    const bool disabled = !::IsWindowEnabled(next.hwnd());
    next.EnableWindow(true);
    Report(disabled && ::IsWindowEnabled(next.hwnd()), "a button disables and enables");
    SetDefId(kNextId);
    ExpectEq("DM_SETDEFID then DM_GETDEFID", kNextId, GetDefId());
    next.SetButtonStyle(BS_DEFPUSHBUTTON, true);
    ExpectEq("BM_SETSTYLE makes a default push button", BS_DEFPUSHBUTTON,
             ::GetWindowLongPtrW(next.hwnd(), GWL_STYLE) & 0x0F);
    next.SetButtonStyle(BS_PUSHBUTTON, true);

    // Our own window class: bound at WM_NCCREATE, unbound when destroyed; a
    // failing OnCreate leaves no window behind.
    {
        OwnChild child(false);
        OwnChild refusing(true);
        const bool made = child.Create(0, L"", WS_CHILD, RECT{0, 0, 10, 10}, hwnd(), kOwnChildId);
        Report(made && child.creates == 1 && win::Window::FromHandle(child.hwnd()) == &child,
               "a window of our class is bound before WM_CREATE");
        HWND raw = child.hwnd();
        child.Destroy();
        Report(child.hwnd() == nullptr && !::IsWindow(raw), "a destroyed window lets go of its object");
        Report(!refusing.Create(0, L"", WS_CHILD, RECT{0, 0, 10, 10}, hwnd(), kOwnChildId) && refusing.creates == 1 &&
                   refusing.hwnd() == nullptr,
               "OnCreate returning -1 fails the creation");
    }

    CheckOwnedHandles();

    // Repaints: warm up once (the first paint and the screen DC make a few
    // cached objects), then a thousand synchronous repaints of the dialog and
    // its children must leave every count where it was.
    const UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN;
    ::RedrawWindow(hwnd(), nullptr, nullptr, redraw);
    const GdiSnapshot before = GdiSnapshot::Take();
    const int paintsBefore = paints;
    for (int i = 0; i < 1000; ++i) ::RedrawWindow(hwnd(), nullptr, nullptr, redraw);
    const GdiSnapshot after = GdiSnapshot::Take();
    ExpectEq("1000 repaints ran OnPaint 1000 times", 1000, paints - paintsBefore);
    ExpectSameCounts("after 1000 repaints", before, after);
    ExpectEq("no GDI wrapper is live between paints", 0, win::LiveGdiHandles());
    Info("GDI objects by scan %ld, GetGuiResources %lu", after.scanned, static_cast<unsigned long>(after.guiResources));
    {
        // The scan must see a leak, or "unchanged" proves nothing.
        const long scanned = support::CountGdiObjects();
        HFONT leak = ::CreateFontW(12, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, L"Arial");
        ExpectEq("the handle scan sees one more object after a raw CreateFontW", scanned + 1,
                 support::CountGdiObjects());
        ::DeleteObject(leak);
    }

    // The next stretch runs from the modal loop again, not from inside this one.
    Report(PostWork([this] { RunLoopChecks(); }), "a dialog's own PostWork takes the work");
}

void CheckDialog::RunLoopChecks()
{
    {  // a Cancel sent from another thread while the loop sleeps
        SentCancelDialog inner;
        const INT_PTR result = inner.DoModal(hwnd());
        inner.Join();
        Report(inner.idle && inner.woken && result == IDCANCEL && inner.hwnd() == nullptr,
               "a Cancel command sent (not posted) from another thread ends the dialog: EndDialog wakes the loop",
               "loop seen idle before the send: %s; after it: %s; result %lld (expected %lld)",
               inner.idle ? "yes" : "no", inner.woken ? "woken" : "still asleep", static_cast<long long>(result),
               static_cast<long long>(IDCANCEL));
    }

    // Nested dialogs ended the ways a user ends them; each disables its owner
    // while it runs and gives it back enabled.
    struct Row {
        const char* name;
        UINT msg;
        WPARAM wParam;
        INT_PTR expected;
    };
    const Row rows[] = {
        {"Esc ends a dialog with IDCANCEL (through IsDialogMessageW)", WM_KEYDOWN, VK_ESCAPE, IDCANCEL},
        {"WM_CLOSE ends a dialog with IDCANCEL", WM_CLOSE, 0, IDCANCEL},
        {"the IDOK command ends a dialog with IDOK", WM_COMMAND, IDOK, IDOK},
        {"the IDCANCEL command ends a dialog with IDCANCEL", WM_COMMAND, IDCANCEL, IDCANCEL},
    };
    for (const Row& row : rows) {
        SelfEndingDialog inner(row.msg, row.wParam);
        const INT_PTR result = inner.DoModal(hwnd());
        Report(result == row.expected && inner.hwnd() == nullptr && ::IsWindowEnabled(hwnd()), row.name,
               "result %lld (expected %lld), window %s, owner %s", static_cast<long long>(result),
               static_cast<long long>(row.expected), inner.hwnd() ? "still there" : "destroyed",
               ::IsWindowEnabled(hwnd()) ? "enabled" : "disabled");
    }

    RunInputCase(0);
}

// ---- the input dropped after a change ------------------------------------

// A message as the loop takes it from the queue, posted to the button, as
// the keyboard and the mouse address theirs to the focus and the control
// under the pointer. Its time is that of its posting.
struct Posted {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
using Input = std::vector<Posted>;

Input operator+(Input a, const Input& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr LPARAM kKeyDown = 1 | (LPARAM{0x1C} << 16);  // one stroke, a scan code
constexpr LPARAM kKeyRepeat = kKeyDown | (LPARAM{1} << 30);
constexpr LPARAM kKeyUp = kKeyDown | (LPARAM{1} << 30) | (LPARAM{1} << 31);

// The dialog manager presses the default button (9002) on Enter's key-down.
const Input kEnter = {{WM_KEYDOWN, VK_RETURN, kKeyDown}, {WM_KEYUP, VK_RETURN, kKeyUp}};
// A push button clicks on Space's key-up, after its key-down and character.
const Input kSpace = {{WM_KEYDOWN, VK_SPACE, kKeyDown}, {WM_CHAR, L' ', kKeyDown}, {WM_KEYUP, VK_SPACE, kKeyUp}};
const Input kEnterDown = {{WM_KEYDOWN, VK_RETURN, kKeyDown}};
const Input kEnterRepeats = {{WM_KEYDOWN, VK_RETURN, kKeyRepeat}, {WM_KEYDOWN, VK_RETURN, kKeyRepeat}};
const Input kEnterUp = {{WM_KEYUP, VK_RETURN, kKeyUp}};
const Input kClick = {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)}, {WM_LBUTTONUP, 0, MAKELPARAM(5, 5)}};
const Input kSecondClick = {{WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5)}, {WM_LBUTTONUP, 0, MAKELPARAM(5, 5)}};
const Input kBmClick = {{BM_CLICK, 0, 0}};

// Each case: input that acted on the content before the change (not
// counted), input still queued from before the change when its paint is
// done, input between the change and its paint, and input after the paint;
// how many clicks of the button the last three make.
struct InputCase {
    const char* name;
    Input acted;
    Input queued;
    Input beforePaint;
    Input afterPaint;
    int clicks;
    bool minimised = false;  // the change painted while the dialog is minimised
};

const InputCase kInputCases[] = {
    {"Enter, Space and a press from before the change, still queued at its paint, are dropped",
     {},
     kEnter + kSpace + kClick,
     {},
     {},
     0},
    {"Enter, Space and a press between the change and its paint are dropped", {}, {}, kEnter + kSpace + kClick, {}, 0},
    {"one Enter after the paint presses the default button", {}, {}, {}, kEnter, 1},
    {"one Space after the paint clicks the button", {}, {}, {}, kSpace, 1},
    {"one press after the paint clicks the button", {}, {}, {}, kClick, 1},
    {"a double-click's second press just after the paint is dropped", {}, {}, {}, kSecondClick, 0},
    {"a message sent to the button (BM_CLICK) is no press: it clicks before the paint too", {}, {}, kBmClick, {}, 1},
    {"an Enter held since before the change: its repeats and its key-up are dropped",
     kEnterDown,
     {},
     kEnterRepeats,
     kEnterRepeats + kEnterUp,
     0},
    {"an Enter pressed again within the double-click time of one that acted before: dropped; a third acts",
     kEnter,
     {},
     {},
     kEnter + kEnter,
     1},
    {"an Enter after the paint, held: its repeats press again", {}, {}, {}, kEnterDown + kEnterRepeats + kEnterUp, 3},
    {"a paint while minimised shows nothing: an Enter after it is dropped", {}, {}, {}, kEnter, 0, true},
};

int CheckDialog::NextClicks() const
{
    int clicks = 0;
    for (const auto& c : commands) clicks += c.first == kNextId && c.second == BN_CLICKED;
    return clicks;
}

// One case over four turns of the modal loop, each posting the next; every
// message posted before a turn has been handled when it runs. The change's
// paint is made at once, a sent WM_PAINT, where nothing comes between.
void CheckDialog::RunInputCase(size_t index)
{
    if (index == sizeof(kInputCases) / sizeof(kInputCases[0])) {
        // The way the wizard ends: the quit message.
        ::PostQuitMessage(0);
        return;
    }
    const InputCase& c = kInputCases[index];
    auto post = [this](const Input& input) {
        for (const Posted& m : input) next.PostMessage(m.msg, m.wParam, m.lParam);
    };
    const UINT paintNow = RDW_INVALIDATE | RDW_UPDATENOW;
    // No press of a case pairs with one of the case before.
    ::Sleep(::GetDoubleClickTime() + 50);
    post(c.acted);
    PostWork([this, &c, post, index, paintNow] {
        commands.clear();
        post(c.queued);
        // Message times are tick counts: what acted or was queued is older
        // than the paint by a clear margin.
        ::Sleep(50);
        if (c.minimised) ShowWindow(SW_MINIMIZE);
        const int paintsBefore = paints;
        IgnoreInputUntilPainted();
        const bool paintAtOnce = c.beforePaint.empty();
        // Wine paints no minimised window by itself: its paint is sent.
        if (paintAtOnce && c.minimised) SendMessage(WM_PAINT);
        if (paintAtOnce && !c.minimised) ::RedrawWindow(hwnd(), nullptr, nullptr, paintNow);
        post(c.beforePaint);
        PostWork([this, &c, post, index, paintAtOnce, paintNow, paintsBefore] {
            if (!paintAtOnce) ::RedrawWindow(hwnd(), nullptr, nullptr, paintNow);
            post(c.afterPaint);
            PostWork([this, &c, index, paintsBefore, paintNow] {
                ExpectEq(c.name, c.clicks, NextClicks());
                if (c.minimised) {
                    // Else the case showed nothing of a minimised paint.
                    Report(paints > paintsBefore, "the minimised dialog was painted");
                    ShowWindow(SW_RESTORE);
                    ::RedrawWindow(hwnd(), nullptr, nullptr, paintNow);
                }
                RunInputCase(index + 1);
            });
        });
    });
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// The dialog manager alone, without our centring: where does the (0, 0)
// template land?
void ReportPlainPlacement()
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const auto* t = static_cast<const DLGTEMPLATE*>(
        win::ReadResourceBytes(module, RT_DIALOG, MAKEINTRESOURCEW(kWizardTemplateId)).data);
    HWND plain = t ? ::CreateDialogIndirectParamW(module, t, nullptr, &PlainDialogProc, 0) : nullptr;
    if (!plain) {
        Info("a plain dialog could not be made");
        return;
    }
    RECT rc = {};
    ::GetWindowRect(plain, &rc);
    Info("the dialog manager alone puts a (0, 0) template at (%ld, %ld)", rc.left, rc.top);
    ::DestroyWindow(plain);
}

// A layer that never leaves its loop must fail, not hang. A hang guard, not
// a time to beat: the whole check takes about a minute where the 32-bit Wine
// is emulated on a busy machine, and the row gives the program ten.
DWORD WINAPI Watchdog(void*)
{
    ::Sleep(5 * 60000);
    Report(false, "the check finished within 5 minutes (a hang guard)");
    ::ExitProcess(1);
}

}  // namespace

int wmain()
{
    ::CloseHandle(::CreateThread(nullptr, 0, &Watchdog, nullptr, 0, nullptr));

    ReportPlainPlacement();

    INT_PTR result = 0;
    {
        CheckDialog dialog;
        result = dialog.DoModal();
        const HWND gone = dialog.lastHwnd;
        ExpectEq("the quit message ends DoModal with IDABORT", IDABORT, result);
        Report(dialog.hwnd() == nullptr && dialog.label.hwnd() == nullptr && dialog.next.hwnd() == nullptr,
               "DoModal destroys the dialog and its controls let go");
        MSG quit;
        Report(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE,
               "the quit message is posted again for an outer loop");

        // Work handed over after the window is gone is refused, and freed
        // unrun, as the installer thread's is when the wizard was closed.
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = token;
        bool ran = false;
        const bool taken = win::Dialog::PostWork(dialog.hwnd(), [token, &ran] { ran = true; });
        const bool takenByHandle = win::Dialog::PostWork(gone, [token, &ran] { ran = true; });
        token.reset();
        Report(!taken && !takenByHandle && !ran && watch.expired(),
               "work for a dialog that is gone is refused and freed unrun");
    }
    for (int k = 0; k < static_cast<int>(win::HandleKind::Count); ++k) {
        std::string name = std::string("no ") + win::HandleKindName(static_cast<win::HandleKind>(k)) + " left owned";
        ExpectEq(name.c_str(), 0, win::LiveHandles(static_cast<win::HandleKind>(k)));
    }

    std::printf("%s: %d check(s) failed\n", g_failures ? "FAIL" : "PASS", g_failures);
    return g_failures ? 1 : 0;
}
