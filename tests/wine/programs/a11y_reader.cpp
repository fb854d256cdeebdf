// a11y_reader: reads the wizard of another process as a screen reader does,
// through Active Accessibility, for the Wine tests. Output is UTF-8, one
// key=value line per fact; exit code 0, 2 on a timeout, 1 on another failure.
//
//   a11y_reader page [--timeout MS]
//       The dialog's object, then the objects of its children in the order a
//       reader goes through them, each with its name, role and state, and a
//       transcript ("say.N=") of what a reader speaks reading the page from
//       top to bottom: the visible objects only.
//   a11y_reader serve
//       One process for many "page" commands (served.h says how).
//   a11y_reader listen OUT.txt STOP_FILE [--timeout MS]
//       Catches, out of context, the name changes and focus moves of every
//       other process and appends one line per event to OUT.txt, numbered
//       in the order the events came ("n="; the lines themselves may come
//       out of order), with the name the object has when the event is
//       handled; ends once STOP_FILE exists (or after the timeout, default
//       10 minutes). A line "mark=N" tells that the UI driver's settle
//       number N has come from the target's thread, after every event that
//       thread sent before it.
//
// Wine's standard objects differ from Windows' in three ways, stated here
// rather than hidden: a child of the dialog's object is a window object
// whose own properties Wine does not implement, so a child is read through
// the client object of its window, as readers do on Windows too; every
// client object has the client role (10), where Windows' objects give
// static text (41) and push button (43) by window class, so the transcript
// names the role by class; and a button object never has the default
// state, which Windows' button object takes from WM_GETDLGCODE, as
// "default" here does.
#include "tests/wine/programs/line_value.h"
#include "tests/wine/programs/print_channel.h"
#include "tests/wine/programs/served.h"
#include "tools/support/utf8.h"
#include "win/win32.h"

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Linking oleacc makes the SDK's IID_IAccessible an import thunk rather than
// the GUID, and every query with it then fails: the GUID is spelled out.
const GUID kIID_IAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

constexpr int kExitFailure = 1;
constexpr int kExitTimeout = 2;
// A message sent to the wizard waits while it paints, however slowly the
// machine runs it; the bound is for a window that no longer answers.
constexpr UINT kSendTimeoutMs = 30000;

// ---------------------------------------------------------------- output

void Line(const std::wstring& key, const std::wstring& value)
{
    bench::OutLine(support::ToUtf8(key + L"=" + value));
}

int Fail(int code, const std::wstring& message)
{
    bench::ErrLine("a11y_reader: " + support::ToUtf8(message));
    return code;
}

// Values stay on one line, whatever a name holds.
std::wstring Escape(const std::wstring& s)
{
    return bench::EscapeLineValue(s);
}

std::wstring Number(long value)
{
    return std::to_wstring(value);
}

// ---------------------------------------------------------------- objects

// One reference to an IAccessible, released once.
class Accessible {
public:
    Accessible() = default;
    explicit Accessible(IAccessible* acc) : acc_(acc) {}
    ~Accessible()
    {
        if (acc_) acc_->Release();
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;
    Accessible(Accessible&& other) noexcept : acc_(other.acc_) { other.acc_ = nullptr; }

    IAccessible* get() const { return acc_; }
    IAccessible** out() { return &acc_; }
    explicit operator bool() const { return acc_ != nullptr; }

private:
    IAccessible* acc_ = nullptr;
};

VARIANT Self()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

std::wstring NameOf(IAccessible* acc, VARIANT child)
{
    BSTR name = nullptr;
    if (FAILED(acc->get_accName(child, &name)) || !name) return {};
    std::wstring text(name, ::SysStringLen(name));
    ::SysFreeString(name);
    return text;
}

// A property given as a number (role, state); -1 when there is none.
long NumberOf(IAccessible* acc, VARIANT child, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*))
{
    VARIANT value;
    ::VariantInit(&value);
    if (FAILED((acc->*get)(child, &value))) return -1;
    const long number = value.vt == VT_I4 ? value.lVal : -1;
    ::VariantClear(&value);
    return number;
}

struct StateWord {
    long bit;
    const wchar_t* word;
};

const StateWord kStateWords[] = {
    {STATE_SYSTEM_UNAVAILABLE, L"unavailable"}, {STATE_SYSTEM_SELECTED, L"selected"},
    {STATE_SYSTEM_FOCUSED, L"focused"},         {STATE_SYSTEM_PRESSED, L"pressed"},
    {STATE_SYSTEM_READONLY, L"readonly"},       {STATE_SYSTEM_DEFAULT, L"default"},
    {STATE_SYSTEM_INVISIBLE, L"invisible"},     {STATE_SYSTEM_OFFSCREEN, L"offscreen"},
    {STATE_SYSTEM_FOCUSABLE, L"focusable"},
};

std::wstring StateWords(long state)
{
    if (state < 0) return L"?";
    std::wstring words;
    for (const StateWord& w : kStateWords) {
        if (state & w.bit) words += (words.empty() ? L"" : L",") + std::wstring(w.word);
    }
    return words.empty() ? L"normal" : words;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

bool IsDefaultButton(HWND hwnd)
{
    DWORD_PTR code = 0;
    return ClassOf(hwnd) == L"Button" &&
           ::SendMessageTimeoutW(hwnd, WM_GETDLGCODE, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &code) &&
           (code & DLGC_DEFPUSHBUTTON);
}

// ---------------------------------------------------------------- page

struct Item {
    HWND hwnd = nullptr;
    std::wstring name;
    long role = -1;
    long state = -1;
    bool isDefault = false;
};

Item Read(HWND hwnd)
{
    Item item;
    item.hwnd = hwnd;
    Accessible acc;
    if (FAILED(
            ::AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, kIID_IAccessible, reinterpret_cast<void**>(acc.out()))) ||
        !acc)
        return item;
    item.name = NameOf(acc.get(), Self());
    item.role = NumberOf(acc.get(), Self(), &IAccessible::get_accRole);
    item.state = NumberOf(acc.get(), Self(), &IAccessible::get_accState);
    item.isDefault = (item.state >= 0 && (item.state & STATE_SYSTEM_DEFAULT)) || IsDefaultButton(hwnd);
    return item;
}

// The children of the dialog's object, in its order: each a window, read
// through that window's client object.
bool Children(IAccessible* dialog, std::vector<HWND>& out, std::wstring& error)
{
    long count = 0;
    if (FAILED(dialog->get_accChildCount(&count)) || count < 0) {
        error = L"the dialog's object gives no child count";
        return false;
    }
    std::vector<VARIANT> kids(static_cast<size_t>(count));
    long got = 0;
    if (count > 0 && FAILED(::AccessibleChildren(dialog, 0, count, kids.data(), &got))) {
        error = L"AccessibleChildren failed";
        return false;
    }
    bool ok = true;
    for (long i = 0; i < got; ++i) {
        VARIANT& kid = kids[static_cast<size_t>(i)];
        HWND hwnd = nullptr;
        if (kid.vt == VT_DISPATCH && kid.pdispVal) {
            Accessible acc;
            if (SUCCEEDED(kid.pdispVal->QueryInterface(kIID_IAccessible, reinterpret_cast<void**>(acc.out()))) && acc)
                ::WindowFromAccessibleObject(acc.get(), &hwnd);
        }
        if (hwnd) {
            out.push_back(hwnd);
        } else {
            error = L"child " + Number(i) + L" is not a window's object";
            ok = false;
        }
        ::VariantClear(&kid);
    }
    return ok;
}

// The role a reader names, by the class Windows' objects go by.
std::wstring RoleWord(HWND hwnd, long role)
{
    if (role == ROLE_SYSTEM_STATICTEXT) return L"text";
    if (role == ROLE_SYSTEM_PUSHBUTTON) return L"button";
    const std::wstring cls = ClassOf(hwnd);
    if (cls == L"Static") return L"text";
    if (cls == L"Button") return L"button";
    return L"role " + Number(role);
}

// What a reader speaks of one object: its name, what it is, and the states
// it tells.
std::wstring Say(const Item& item)
{
    std::wstring say = Escape(item.name) + L" (" + RoleWord(item.hwnd, item.role);
    if (item.state >= 0 && (item.state & STATE_SYSTEM_UNAVAILABLE)) say += L", unavailable";
    if (item.isDefault) say += L", default";
    if (item.state >= 0 && (item.state & STATE_SYSTEM_FOCUSED)) say += L", focused";
    return say + L")";
}

HWND FindWizard()
{
    HWND after = nullptr;
    for (int guard = 0; guard < 1000; ++guard) {
        HWND h = ::FindWindowExW(nullptr, after, L"#32770", nullptr);
        if (!h) return nullptr;
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid != ::GetCurrentProcessId() && ::IsWindowVisible(h)) return h;
        after = h;
    }
    return nullptr;
}

int ReadPage(DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    HWND dialog = nullptr;
    while (!(dialog = FindWizard())) {
        if (::GetTickCount() - start >= timeoutMs) return Fail(kExitTimeout, L"no wizard window");
        ::Sleep(50);
    }
    Accessible acc;
    if (FAILED(::AccessibleObjectFromWindow(dialog, OBJID_CLIENT, kIID_IAccessible,
                                            reinterpret_cast<void**>(acc.out()))) ||
        !acc)
        return Fail(kExitFailure, L"the dialog has no accessible object");
    const Item self = Read(dialog);
    Line(L"dialog.name", Escape(self.name));
    Line(L"dialog.role", Number(self.role));
    Line(L"dialog.state", StateWords(self.state));

    std::vector<HWND> children;
    std::wstring error;
    if (!Children(acc.get(), children, error)) return Fail(kExitFailure, error);
    Line(L"child.count", Number(static_cast<long>(children.size())));
    std::vector<std::wstring> transcript = {Escape(self.name) + L" (dialog)"};
    for (size_t i = 0; i < children.size(); ++i) {
        const Item item = Read(children[i]);
        const std::wstring key = L"child." + Number(static_cast<long>(i)) + L".";
        Line(key + L"id", Number(::GetDlgCtrlID(item.hwnd)));
        Line(key + L"name", Escape(item.name));
        Line(key + L"role", Number(item.role));
        Line(key + L"state", StateWords(item.state));
        for (long bit : {STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_FOCUSED}) {
            const bool set = item.state >= 0 && (item.state & bit);
            Line(key + StateWords(bit), set ? L"1" : L"0");
        }
        Line(key + L"default", item.isDefault ? L"1" : L"0");
        const bool visible = item.state >= 0 && !(item.state & STATE_SYSTEM_INVISIBLE);
        // A reader passes over what is hidden, and over a text with nothing to say.
        bool blank = true;
        for (wchar_t c : item.name) blank = blank && (c == L' ' || c == L'\r' || c == L'\n');
        if (visible && !blank) transcript.push_back(Say(item));
    }
    for (size_t i = 0; i < transcript.size(); ++i) Line(L"say." + Number(static_cast<long>(i)), transcript[i]);
    return 0;
}

// ---------------------------------------------------------------- listen

FILE* g_events = nullptr;
DWORD g_start = 0;
long g_arrived = 0;

// Which control it is: the control id, and for the markup texts, which share
// id 200, their place among them (0 to 2 the step labels, 3 the body).
std::wstring Which(HWND hwnd)
{
    const int id = ::GetDlgCtrlID(hwnd);
    std::wstring which = L"id=" + Number(id);
    if (id == 200) {
        long index = 0;
        for (HWND h = ::GetWindow(::GetParent(hwnd), GW_CHILD); h && h != hwnd; h = ::GetWindow(h, GW_HWNDNEXT))
            index += ::GetDlgCtrlID(h) == 200;
        which += L" child200=" + Number(index);
    }
    return which + L" class=" + ClassOf(hwnd);
}

void CALLBACK OnEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND hwnd, LONG objectId, LONG childId, DWORD /*thread*/,
                      DWORD /*time*/)
{
    if (!g_events || !hwnd) return;
    // Asking for the name lets the next event in before this one is written:
    // the number says in which order they came.
    const long arrived = ++g_arrived;
    const DWORD at = ::GetTickCount() - g_start;
    Accessible acc;
    VARIANT child;
    ::VariantInit(&child);
    std::wstring name;
    if (SUCCEEDED(::AccessibleObjectFromEvent(hwnd, objectId, childId, acc.out(), &child)) && acc) {
        name = NameOf(acc.get(), child);
        ::VariantClear(&child);
    }
    const std::wstring line = L"n=" + Number(arrived) + L" t=" + Number(static_cast<long>(at)) + L" event=" +
                              (event == EVENT_OBJECT_NAMECHANGE ? L"name" : L"focus") + L" object=" + Number(objectId) +
                              L" " + Which(hwnd) + L" name=" + Escape(name) + L"\n";
    const std::string utf8 = support::ToUtf8(line);
    std::fwrite(utf8.data(), 1, utf8.size(), g_events);
    std::fflush(g_events);
}

// The UI driver's settle ends with this event from the target's thread: the
// events that thread sent before it have all come by now.
void CALLBACK OnMark(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND /*hwnd*/, LONG /*objectId*/, LONG childId,
                     DWORD /*thread*/, DWORD /*time*/)
{
    if (!g_events) return;
    std::fprintf(g_events, "mark=%ld\n", static_cast<long>(childId));
    std::fflush(g_events);
}

int Listen(const std::wstring& outPath, const std::wstring& stopPath, DWORD timeoutMs)
{
    g_events = _wfopen(outPath.c_str(), L"ab");
    if (!g_events) return Fail(kExitFailure, L"cannot write " + outPath);
    g_start = ::GetTickCount();
    const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    HWINEVENTHOOK names =
        ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, &OnEvent, 0, 0, flags);
    HWINEVENTHOOK focus = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &OnEvent, 0, 0, flags);
    HWINEVENTHOOK marks = ::SetWinEventHook(bench::kSettledEvent, bench::kSettledEvent, nullptr, &OnMark, 0, 0, flags);
    if (!names || !focus || !marks) return Fail(kExitFailure, L"SetWinEventHook failed");
    std::fputs("listening\n", g_events);
    std::fflush(g_events);
    int result = kExitTimeout;
    while (::GetTickCount() - g_start < timeoutMs) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (::GetFileAttributesW(stopPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
            result = 0;
            break;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    ::UnhookWinEvent(names);
    ::UnhookWinEvent(focus);
    ::UnhookWinEvent(marks);
    std::fclose(g_events);
    g_events = nullptr;
    return result;
}

bool TimeoutOption(const std::vector<std::wstring>& argv, DWORD& timeoutMs)
{
    for (size_t i = 1; i + 1 < argv.size(); ++i) {
        if (argv[i] == L"--timeout") {
            timeoutMs = static_cast<DWORD>(std::wcstoul(argv[i + 1].c_str(), nullptr, 10));
            return true;
        }
    }
    return false;
}

// argv[0] is the command.
int Run(const std::vector<std::wstring>& argv)
{
    if (argv.empty()) return Fail(kExitFailure, L"usage: a11y_reader page | listen OUT STOP_FILE | serve");
    const std::wstring& command = argv[0];
    if (command == L"page") {
        DWORD timeoutMs = 10000;
        TimeoutOption(argv, timeoutMs);
        return ReadPage(timeoutMs);
    }
    if (command == L"listen" && argv.size() >= 3) {
        // Lives as long as the events it waits for: a process of its own.
        if (bench::TheServing().on) return Fail(kExitFailure, L"listen is not served");
        DWORD timeoutMs = 600000;
        TimeoutOption(argv, timeoutMs);
        return Listen(argv[1], argv[2], timeoutMs);
    }
    return Fail(kExitFailure, L"unknown command " + command);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    ::CoInitialize(nullptr);
    std::vector<std::wstring> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    const int result = args.size() == 1 && args[0] == L"serve" ? bench::ServeStdin(&Run) : Run(args);
    ::CoUninitialize();
    return result;
}
