// uidriver: drives a dialog of another process from the outside, for the
// end-to-end tests under Wine. One subcommand per run; output is UTF-8, one
// key=value line per fact; exit code 0 on success, 2 on a timeout, 1 on any
// other failure, each with a message on stderr.
//
//   uidriver wait-window  [SEL] [--timeout MS]
//   uidriver wait-gone    [SEL] [--timeout MS]
//   uidriver state        [SEL]
//   uidriver wait-state   KEY=VALUE... [SEL] [--timeout MS]
//   uidriver click ID     [SEL]          posted BM_CLICK to control ID
//   uidriver command ID   [SEL]          posted WM_COMMAND (e.g. 1 IDOK, 2 IDCANCEL)
//   uidriver key VK       [SEL]          enter, esc, tab, space or a number
//   uidriver close [--system] [SEL]      posted WM_CLOSE (the taskbar's Close: WM_SYSCOMMAND SC_CLOSE)
//   uidriver capture OUT.bmp [SEL]       the whole window from its window DC
//   uidriver pixel X Y    [SEL]          window coordinates; prints color=#rrggbb
//   uidriver wait-pixel X Y #RRGGBB [SEL] [--timeout MS]
//   uidriver print-child INDEX OUT.bmp [SEL]   WM_PRINT of the INDEX-th child with id 200
//   uidriver start-timed [SEL] [--cwd DIR] [--pixel X Y #RRGGBB]... [--timeout MS] -- EXE [ARGS...]
//   uidriver show minimize|restore|hide|normal [SEL]   ShowWindowAsync on the window
//   uidriver settle       [SEL] [--timeout MS]   returns once the window's thread has
//                                        handled everything posted to it before and made
//                                        the paints it owed; prints mark=N, the number of
//                                        the win event it sent from that thread last
//   uidriver sysinfo                     version, architecture, languages of this prefix,
//                                        the current directory and its drive
//   uidriver font FACE [HEIGHT]          the face that a font of that name really gets
//   uidriver serve                       one process for many commands, read from stdin
//
// SEL is --title TEXT (exact window title) and/or --class NAME; without either
// the dialog class "#32770" is used. The default timeout is 60000 ms: a bound
// for an event that never comes, not a time that one must beat.
//
// serve: a process start costs seconds where the 32-bit Wine is emulated, so
// a test keeps one driver and hands it its window commands (served.h says
// how). The commands that read what a process learns when it starts
// (sysinfo, font) and start-timed are not served.
#include "tests/wine/programs/line_value.h"
#include "tests/wine/programs/print_channel.h"
#include "tests/wine/programs/served.h"
#include "tools/support/dib_canvas.h"
#include "tools/support/utf8.h"
#include "win/run_time_function.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitTimeout = 2;
// A message sent to the wizard waits while it paints, however slowly the
// machine runs it; the bound is for a window that no longer answers.
constexpr UINT kSendTimeoutMs = 30000;

// ---------------------------------------------------------------- output

// Wine hands a console program started from a shell its Unix stdout, which
// is a pipe or a file more often than a console: plain WriteFile serves both.
void Out(const std::wstring& line)
{
    bench::OutLine(support::ToUtf8(line));
}
int Fail(int code, const std::wstring& message)
{
    bench::ErrLine("uidriver: " + support::ToUtf8(message));
    return code;
}

// Values stay on one line whatever text a control holds.
std::wstring Escape(const std::wstring& s)
{
    return bench::EscapeLineValue(s);
}

std::wstring Format(const wchar_t* fmt, ...)
{
    wchar_t buf[512];
    va_list args;
    va_start(args, fmt);
    _vsnwprintf(buf, 511, fmt, args);
    va_end(args);
    buf[511] = 0;
    return buf;
}

std::wstring RectText(const RECT& r)
{
    return Format(L"%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
}
std::wstring ColorText(DWORD rgb)
{
    return Format(L"#%06lx", static_cast<unsigned long>(rgb));
}

// ---------------------------------------------------------------- arguments

struct Args {
    std::vector<std::wstring> positional;
    std::wstring title, windowClass, cwd;
    bool haveTitle = false, haveClass = false;
    bool system = false;  // --system
    DWORD timeoutMs = 60000;
    struct PixelWant {
        int x, y;
        DWORD rgb;
    };
    std::vector<PixelWant> pixels;
    std::vector<std::wstring> program;  // after "--"
    std::wstring error;
};

bool ParseInt(const std::wstring& s, long& out)
{
    if (s.empty()) return false;
    wchar_t* end = nullptr;
    out = std::wcstol(s.c_str(), &end, 0);
    return end && *end == 0;
}

bool ParseColor(std::wstring s, DWORD& rgb)
{
    if (!s.empty() && s[0] == L'#') s.erase(0, 1);
    if (s.size() != 6) return false;
    wchar_t* end = nullptr;
    unsigned long v = std::wcstoul(s.c_str(), &end, 16);
    if (!end || *end) return false;
    rgb = static_cast<DWORD>(v);
    return true;
}

// argv[0] is the command.
Args ParseArgs(const std::vector<std::wstring>& argv)
{
    Args a;
    const int argc = static_cast<int>(argv.size());
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        auto need = [&](int n) {
            if (i + n >= argc) {
                a.error = L"missing value after " + arg;
                return false;
            }
            return true;
        };
        if (arg == L"--") {
            for (++i; i < argc; ++i) a.program.push_back(argv[i]);
        } else if (arg == L"--title") {
            if (!need(1)) return a;
            a.title = argv[++i];
            a.haveTitle = true;
        } else if (arg == L"--class") {
            if (!need(1)) return a;
            a.windowClass = argv[++i];
            a.haveClass = true;
        } else if (arg == L"--cwd") {
            if (!need(1)) return a;
            a.cwd = argv[++i];
        } else if (arg == L"--system") {
            a.system = true;
        } else if (arg == L"--timeout") {
            long v;
            if (!need(1) || !ParseInt(argv[++i], v) || v < 0) {
                a.error = L"bad --timeout";
                return a;
            }
            a.timeoutMs = static_cast<DWORD>(v);
        } else if (arg == L"--pixel") {
            long x, y;
            DWORD rgb;
            if (!need(3) || !ParseInt(argv[i + 1], x) || !ParseInt(argv[i + 2], y) || !ParseColor(argv[i + 3], rgb)) {
                a.error = L"--pixel wants X Y #RRGGBB";
                return a;
            }
            a.pixels.push_back({static_cast<int>(x), static_cast<int>(y), rgb});
            i += 3;
        } else if (arg.size() > 2 && arg.compare(0, 2, L"--") == 0) {
            a.error = L"unknown option " + arg;
            return a;
        } else {
            a.positional.push_back(arg);
        }
    }
    if (!a.haveTitle && !a.haveClass) {
        a.windowClass = L"#32770";
        a.haveClass = true;
    }
    return a;
}

std::wstring Describe(const Args& a)
{
    std::wstring d;
    if (a.haveTitle) d += L"title \"" + a.title + L"\"";
    if (a.haveClass) d += (d.empty() ? L"" : L", ") + std::wstring(L"class \"") + a.windowClass + L"\"";
    return d;
}

// ---------------------------------------------------------------- windows

// pid 0 matches a window of any process.
HWND FindTarget(const Args& a, DWORD pid = 0)
{
    HWND after = nullptr;
    for (int guard = 0; guard < 10000; ++guard) {
        HWND h = FindWindowExW(nullptr, after, a.haveClass ? a.windowClass.c_str() : nullptr,
                               a.haveTitle ? a.title.c_str() : nullptr);
        if (!h) return nullptr;
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if ((pid == 0 || owner == pid) && owner != GetCurrentProcessId()) return h;
        after = h;
    }
    return nullptr;
}

class Deadline {
public:
    explicit Deadline(DWORD ms) : start_(GetTickCount()), ms_(ms) {}
    bool passed() const { return GetTickCount() - start_ >= ms_; }

private:
    DWORD start_, ms_;
};

// Waits until the window exists and is visible.
HWND WaitForWindow(const Args& a, DWORD timeoutMs)
{
    Deadline deadline(timeoutMs);
    for (;;) {
        HWND h = FindTarget(a);
        if (h && IsWindowVisible(h)) return h;
        if (deadline.passed()) return nullptr;
        Sleep(20);
    }
}

std::wstring WindowTitle(HWND h)
{
    wchar_t buf[1024] = {};
    GetWindowTextW(h, buf, 1024);
    return buf;
}

// A control's text as it answers WM_GETTEXT, without hanging on a busy target.
std::wstring ControlText(HWND h)
{
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &len)) return WindowTitle(h);
    std::wstring text(len + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &got)) {
        return WindowTitle(h);
    }
    text.resize(got);
    return text;
}

RECT ClientRectOf(HWND child, HWND parent)
{
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Direct children with id 200 in z-order, which for controls is creation order.
std::vector<HWND> Children200(HWND dlg)
{
    std::vector<HWND> out;
    for (HWND c = GetWindow(dlg, GW_CHILD); c && out.size() < 1000; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == 200) out.push_back(c);
    }
    return out;
}

std::vector<std::pair<std::wstring, std::wstring>> StateOf(HWND h)
{
    std::vector<std::pair<std::wstring, std::wstring>> kv;
    auto add = [&](const std::wstring& k, const std::wstring& v) { kv.emplace_back(k, v); };
    RECT wr = {}, cr = {};
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    wchar_t cls[256] = {};
    GetClassNameW(h, cls, 256);
    add(L"hwnd", Format(L"0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h))));
    add(L"title", Escape(WindowTitle(h)));
    add(L"class", cls);
    add(L"rect", RectText(wr));
    add(L"size", Format(L"%ld,%ld", wr.right - wr.left, wr.bottom - wr.top));
    add(L"client", Format(L"%ld,%ld", cr.right, cr.bottom));
    add(L"visible", IsWindowVisible(h) ? L"1" : L"0");
    add(L"iconic", IsIconic(h) ? L"1" : L"0");
    add(L"enabled", IsWindowEnabled(h) ? L"1" : L"0");
    add(L"style", Format(L"0x%08lx", static_cast<unsigned long>(GetWindowLongW(h, GWL_STYLE))));
    add(L"exstyle", Format(L"0x%08lx", static_cast<unsigned long>(GetWindowLongW(h, GWL_EXSTYLE))));

    DWORD_PTR def = 0;
    unsigned defId = 0;
    if (SendMessageTimeoutW(h, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &def) && HIWORD(def) == DC_HASDEFID)
        defId = LOWORD(def);
    add(L"defid", Format(L"%u", defId));

    GUITHREADINFO gui = {};
    gui.cbSize = sizeof(gui);
    DWORD thread = GetWindowThreadProcessId(h, nullptr);
    int focusId = -1;
    if (GetGUIThreadInfo(thread, &gui) && gui.hwndFocus) focusId = gui.hwndFocus == h ? 0 : GetDlgCtrlID(gui.hwndFocus);
    add(L"focus", Format(L"%d", focusId));
    add(L"foreground", GetForegroundWindow() == h ? L"1" : L"0");

    for (int id : {9001, 9002}) {
        std::wstring p = Format(L"%d.", id);
        HWND c = GetDlgItem(h, id);
        add(p + L"exists", c ? L"1" : L"0");
        if (!c) continue;
        add(p + L"caption", Escape(ControlText(c)));
        add(p + L"visible", IsWindowVisible(c) ? L"1" : L"0");
        add(p + L"enabled", IsWindowEnabled(c) ? L"1" : L"0");
        add(p + L"rect", RectText(ClientRectOf(c, h)));
    }
    std::vector<HWND> kids = Children200(h);
    add(L"child200.count", Format(L"%u", static_cast<unsigned>(kids.size())));
    for (size_t i = 0; i < kids.size(); ++i) {
        std::wstring p = Format(L"child200.%u.", static_cast<unsigned>(i));
        add(p + L"text", Escape(ControlText(kids[i])));
        add(p + L"rect", RectText(ClientRectOf(kids[i], h)));
        add(p + L"visible", IsWindowVisible(kids[i]) ? L"1" : L"0");
    }
    return kv;
}

// ---------------------------------------------------------------- pixels

struct Capture {
    std::unique_ptr<support::DibCanvas> canvas;
    std::wstring error;
};

Capture CaptureWindow(HWND h)
{
    Capture c;
    RECT r;
    if (!GetWindowRect(h, &r) || IsIconic(h)) {
        c.error = L"window is minimised or gone";
        return c;
    }
    int w = r.right - r.left, ht = r.bottom - r.top;
    if (w <= 0 || ht <= 0) {
        c.error = L"window has no area";
        return c;
    }
    c.canvas = std::make_unique<support::DibCanvas>(w, ht);
    if (!c.canvas->ok()) {
        c.error = L"cannot make a bitmap";
        c.canvas.reset();
        return c;
    }
    HDC src = GetWindowDC(h);
    if (!src) {
        c.error = L"GetWindowDC failed";
        c.canvas.reset();
        return c;
    }
    BOOL ok = BitBlt(c.canvas->dc(), 0, 0, w, ht, src, 0, 0, SRCCOPY);
    ReleaseDC(h, src);
    GdiFlush();
    if (!ok) {
        c.error = L"BitBlt failed";
        c.canvas.reset();
    }
    return c;
}

bool PixelsMatch(const support::DibCanvas& canvas, const std::vector<Args::PixelWant>& want)
{
    for (const auto& p : want) {
        if (p.x < 0 || p.y < 0 || p.x >= canvas.width() || p.y >= canvas.height()) return false;
        if (canvas.rgb(p.x, p.y) != p.rgb) return false;
    }
    return true;
}

// ---------------------------------------------------------------- keys

bool ParseKey(const std::wstring& name, UINT& vk)
{
    static const std::pair<const wchar_t*, UINT> names[] = {
        {L"enter", VK_RETURN}, {L"return", VK_RETURN}, {L"esc", VK_ESCAPE},  {L"escape", VK_ESCAPE}, {L"tab", VK_TAB},
        {L"space", VK_SPACE},  {L"left", VK_LEFT},     {L"right", VK_RIGHT}, {L"up", VK_UP},         {L"down", VK_DOWN},
    };
    for (const auto& n : names) {
        if (_wcsicmp(name.c_str(), n.first) == 0) {
            vk = n.second;
            return true;
        }
    }
    long v;
    if (ParseInt(name, v) && v > 0 && v < 256) {
        vk = static_cast<UINT>(v);
        return true;
    }
    return false;
}

// The dialog manager looks at key messages as the target thread takes them
// from its queue, addressed to the control that has the focus; posting them
// there is what a real key press amounts to for it.
void PostKey(HWND dlg, UINT vk)
{
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof(gui);
    HWND to = dlg;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &gui) && gui.hwndFocus &&
        (gui.hwndFocus == dlg || IsChild(dlg, gui.hwndFocus))) {
        to = gui.hwndFocus;
    }
    UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageW(to, WM_KEYDOWN, vk, down);
    PostMessageW(to, WM_KEYUP, vk, up);
}

// ---------------------------------------------------------------- print-child

std::wstring ModuleDir()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    size_t slash = p.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : p.substr(0, slash);
}

std::wstring FullPath(const std::wstring& p)
{
    wchar_t buf[1024] = {};
    DWORD n = GetFullPathNameW(p.c_str(), 1024, buf, nullptr);
    return n && n < 1024 ? std::wstring(buf) : p;
}

// Numbers the hook's requests; a settle's win event carries its number.
DWORD g_hookRequests = 0;

// Hands the hook in the target's thread one request and waits for its answer.
int AskHook(HWND dlg, bench::PrintOp op, HWND child, const std::wstring& out, DWORD timeoutMs)
{
    std::wstring dll = ModuleDir() + L"\\uihook.dll";
    HMODULE hook = LoadLibraryW(dll.c_str());
    if (!hook) return Fail(kExitFailure, L"cannot load " + dll);
    auto proc = win::RunTimeFunction<HOOKPROC>(hook, "UiHookGetMessage");
    if (!proc) return Fail(kExitFailure, L"uihook.dll lacks UiHookGetMessage");

    const DWORD request = ++g_hookRequests;
    wchar_t mapName[96], eventName[96];
    bench::PrintChannelNames(GetCurrentProcessId(), request, mapName, eventName, 96);
    HANDLE map =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(bench::PrintRequest), mapName);
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, eventName);
    auto* req = map ? static_cast<bench::PrintRequest*>(
                          MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(bench::PrintRequest)))
                    : nullptr;
    int rc = 0;
    if (!req || !done) {
        rc = Fail(kExitFailure, L"cannot set up the channel to the hook");
    } else {
        ZeroMemory(req, sizeof(*req));
        req->op = op;
        req->child = child;
        req->flags = PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN;
        if (op == bench::kPrintChild) wcsncpy(req->path, FullPath(out).c_str(), 1023);
        HHOOK hh = SetWindowsHookExW(WH_GETMESSAGE, proc, hook, GetWindowThreadProcessId(dlg, nullptr));
        if (!hh) {
            rc = Fail(kExitFailure, Format(L"SetWindowsHookEx failed (%lu)", GetLastError()));
        } else {
            PostMessageW(dlg, RegisterWindowMessageW(bench::kPrintMessageName), static_cast<WPARAM>(request),
                         static_cast<LPARAM>(GetCurrentProcessId()));
            DWORD w = WaitForSingleObject(done, timeoutMs);
            UnhookWindowsHookEx(hh);
            if (w != WAIT_OBJECT_0)
                rc = Fail(kExitTimeout, L"the target did not answer the hook's request in time");
            else if (req->status != 1)
                rc = Fail(kExitFailure, Format(L"printing in the target failed (%ld)", req->status));
            else if (op == bench::kPrintChild)
                Out(L"written=" + out);
        }
    }
    if (req) UnmapViewOfFile(req);
    if (map) CloseHandle(map);
    if (done) CloseHandle(done);
    return rc;
}

// ---------------------------------------------------------------- sysinfo

int SysInfo()
{
    OSVERSIONINFOEXW v = {};
    v.dwOSVersionInfoSize = sizeof(v);
    GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&v));
    Out(Format(L"version=%lu.%lu.%lu", v.dwMajorVersion, v.dwMinorVersion, v.dwBuildNumber));
    Out(Format(L"platform=%lu", v.dwPlatformId));
    Out(Format(L"sp=%u.%u", v.wServicePackMajor, v.wServicePackMinor));
    Out(L"csd=" + Escape(v.szCSDVersion));
    Out(Format(L"product_type=%u", v.wProductType));
    SYSTEM_INFO si = {};
    GetNativeSystemInfo(&si);
    Out(Format(L"native_arch=%u", si.wProcessorArchitecture));
    Out(Format(L"system_langid=0x%04X", GetSystemDefaultLangID()));
    Out(Format(L"user_langid=0x%04X", GetUserDefaultLangID()));
    using UiLang = LANGID(WINAPI*)();
    auto sysUi = win::KernelFunction<UiLang>("GetSystemDefaultUILanguage");
    auto userUi = win::KernelFunction<UiLang>("GetUserDefaultUILanguage");
    Out(Format(L"system_ui_langid=0x%04X", sysUi ? sysUi() : 0));
    Out(Format(L"user_ui_langid=0x%04X", userUi ? userUi() : 0));
    Out(Format(L"acp=%u", GetACP()));
    wchar_t cwd[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, cwd);
    Out(std::wstring(L"cwd=") + cwd);
    // The drive of the current directory: its type (5 a CD-ROM) and whether
    // its file system says it is read-only.
    Out(Format(L"cwd_drive_type=%u", GetDriveTypeW(nullptr)));
    DWORD flags = 0;
    const bool known = GetVolumeInformationW(nullptr, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) != 0;
    Out(Format(L"cwd_read_only_volume=%d", known ? ((flags & FILE_READ_ONLY_VOLUME) != 0 ? 1 : 0) : -1));
    // Both answers come from the mount manager; without it Wine calls every
    // drive fixed and writable. Whether it answers tells the two apart.
    const HANDLE mountManager = CreateFileW(L"\\\\.\\MountPointManager", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr);
    Out(Format(L"mount_manager=%d", mountManager != INVALID_HANDLE_VALUE ? 1 : 0));
    if (mountManager != INVALID_HANDLE_VALUE) CloseHandle(mountManager);
    return 0;
}

// GetTextFaceW echoes the requested name; the outline metrics tell which
// font file the font mapper really took.
int FontInfo(const std::wstring& face, int height)
{
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0, face.c_str());
    if (!font) return Fail(kExitFailure, L"CreateFontW failed");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
    std::vector<BYTE> buf(size ? size : 1);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buf.data());
    int rc = 0;
    if (size && GetOutlineTextMetricsW(dc, size, otm)) {
        auto str = [&](PSTR offset) {
            return std::wstring(reinterpret_cast<const wchar_t*>(buf.data() + reinterpret_cast<UINT_PTR>(offset)));
        };
        Out(L"family=" + str(otm->otmpFamilyName));
        Out(L"full_name=" + str(otm->otmpFullName));
        Out(Format(L"height=%ld", otm->otmTextMetrics.tmHeight));
        Out(Format(L"ave_char_width=%ld", otm->otmTextMetrics.tmAveCharWidth));
        Out(Format(L"charset=%u", otm->otmTextMetrics.tmCharSet));
    } else {
        rc = Fail(kExitFailure, L"no outline metrics for " + face);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return rc;
}

// ---------------------------------------------------------------- start-timed

std::wstring QuoteArg(const std::wstring& s)
{
    if (!s.empty() && s.find_first_of(L" \t\"") == std::wstring::npos) return s;
    std::wstring r = L"\"";
    for (wchar_t c : s) {
        if (c == L'"') r += L'\\';
        r += c;
    }
    return r + L"\"";
}

// Starts the program and reports how long until its window shows and until
// the given pixels have their colours (its first complete paint). The program
// keeps running.
int StartTimed(const Args& a)
{
    if (a.program.empty()) return Fail(kExitFailure, L"start-timed wants -- EXE [ARGS...]");
    std::wstring cmd;
    for (const auto& p : a.program) cmd += (cmd.empty() ? L"" : L" ") + QuoteArg(p);
    // The program outlives this driver: it must not hold the driver's output,
    // or a shell reading that output would wait for the program's end. So it
    // inherits nothing but NUL as its standard handles.
    for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        HANDLE std = GetStdHandle(which);
        if (std && std != INVALID_HANDLE_VALUE) SetHandleInformation(std, HANDLE_FLAG_INHERIT, 0);
    }
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
    PROCESS_INFORMATION pi = {};
    LARGE_INTEGER freq, t0, t;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t0);
    BOOL started = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  a.cwd.empty() ? nullptr : a.cwd.c_str(), &si, &pi);
    DWORD error = GetLastError();
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    if (!started) return Fail(kExitFailure, Format(L"cannot start the program (%lu)", error));
    CloseHandle(pi.hThread);
    auto ms = [&] {
        QueryPerformanceCounter(&t);
        return static_cast<double>(t.QuadPart - t0.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
    };
    Out(Format(L"pid=%lu", pi.dwProcessId));
    Deadline deadline(a.timeoutMs);
    bool shown = false;
    int rc = 0;
    for (;;) {
        HWND h = FindTarget(a, pi.dwProcessId);
        if (h && IsWindowVisible(h)) {
            if (!shown) {
                shown = true;
                Out(Format(L"window_ms=%.1f", ms()));
            }
            Capture c = CaptureWindow(h);
            if (c.canvas && PixelsMatch(*c.canvas, a.pixels)) {
                Out(Format(L"paint_ms=%.1f", ms()));
                break;
            }
        }
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
            rc = Fail(kExitFailure, L"the program ended");
            break;
        }
        if (deadline.passed()) {
            rc = Fail(kExitTimeout,
                      shown ? L"timed out waiting for the painted pixels" : L"timed out waiting for the window");
            break;
        }
        Sleep(5);
    }
    CloseHandle(pi.hProcess);
    return rc;
}

// ---------------------------------------------------------------- commands

bool WantPositional(const Args& a, size_t n, const wchar_t* what)
{
    if (a.positional.size() == n) return true;
    Fail(kExitFailure, std::wstring(L"expected: ") + what);
    return false;
}

int Font(const Args& a, HWND)
{
    long height = 16;
    if (a.positional.empty() || a.positional.size() > 2 ||
        (a.positional.size() == 2 && !ParseInt(a.positional[1], height)))
        return Fail(kExitFailure, L"expected: FACE [HEIGHT]");
    return FontInfo(a.positional[0], static_cast<int>(height));
}

int WaitGone(const Args& a, HWND)
{
    Deadline deadline(a.timeoutMs);
    while (FindTarget(a)) {
        if (deadline.passed()) return Fail(kExitTimeout, L"timed out: window still there: " + Describe(a));
        Sleep(20);
    }
    Out(L"gone=1");
    return 0;
}

int WaitWindow(const Args&, HWND h)
{
    Out(Format(L"hwnd=0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h))));
    Out(L"title=" + Escape(WindowTitle(h)));
    return 0;
}

int State(const Args&, HWND h)
{
    for (const auto& kv : StateOf(h)) Out(kv.first + L"=" + kv.second);
    return 0;
}

int WaitState(const Args& a, HWND h)
{
    if (a.positional.empty()) return Fail(kExitFailure, L"wait-state wants KEY=VALUE...");
    Deadline deadline(a.timeoutMs);
    std::vector<std::pair<std::wstring, std::wstring>> kv;
    for (;;) {
        if (!IsWindow(h)) return Fail(kExitFailure, L"the window went away");
        kv = StateOf(h);
        bool all = true;
        for (const auto& want : a.positional) {
            bool found = false;
            for (const auto& have : kv) found = found || (have.first + L"=" + have.second) == want;
            all = all && found;
        }
        if (all) break;
        if (deadline.passed()) {
            for (const auto& have : kv) Out(have.first + L"=" + have.second);
            return Fail(kExitTimeout, L"timed out waiting for the state; the last state is on stdout");
        }
        Sleep(20);
    }
    for (const auto& have : kv) Out(have.first + L"=" + have.second);
    return 0;
}

int Click(const Args& a, HWND h)
{
    long id;
    if (!WantPositional(a, 1, L"ID") || !ParseInt(a.positional[0], id)) return kExitFailure;
    HWND ctl = GetDlgItem(h, static_cast<int>(id));
    if (!ctl) return Fail(kExitFailure, Format(L"no control %ld", id));
    PostMessageW(ctl, BM_CLICK, 0, 0);
    Out(L"posted=1");
    return 0;
}

int Command(const Args& a, HWND h)
{
    long id;
    if (!WantPositional(a, 1, L"ID") || !ParseInt(a.positional[0], id)) return kExitFailure;
    HWND ctl = GetDlgItem(h, static_cast<int>(id));
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
    Out(L"posted=1");
    return 0;
}

int Show(const Args& a, HWND h)
{
    static const std::pair<const wchar_t*, int> shows[] = {
        {L"minimize", SW_MINIMIZE}, {L"restore", SW_RESTORE}, {L"hide", SW_HIDE}, {L"normal", SW_SHOWNORMAL}};
    if (!WantPositional(a, 1, L"minimize|restore|hide|normal")) return kExitFailure;
    for (const auto& s : shows) {
        if (a.positional[0] == s.first) {
            ShowWindowAsync(h, s.second);
            Out(L"posted=1");
            return 0;
        }
    }
    return Fail(kExitFailure, L"unknown show command " + a.positional[0]);
}

int Close(const Args& a, HWND h)
{
    if (!WantPositional(a, 0, L"no arguments")) return kExitFailure;
    if (a.system)
        PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    else
        PostMessageW(h, WM_CLOSE, 0, 0);
    Out(L"posted=1");
    return 0;
}

int Key(const Args& a, HWND h)
{
    UINT vk;
    if (!WantPositional(a, 1, L"VK") || !ParseKey(a.positional[0], vk)) return Fail(kExitFailure, L"bad key");
    PostKey(h, vk);
    Out(L"posted=1");
    return 0;
}

int CaptureTo(const Args& a, HWND h)
{
    if (!WantPositional(a, 1, L"OUT.bmp")) return kExitFailure;
    Capture c = CaptureWindow(h);
    if (!c.canvas) return Fail(kExitFailure, c.error);
    if (!c.canvas->Save(a.positional[0].c_str())) return Fail(kExitFailure, L"cannot write " + a.positional[0]);
    Out(Format(L"size=%d,%d", c.canvas->width(), c.canvas->height()));
    return 0;
}

// pixel X Y, or with wait wait-pixel X Y #RRGGBB.
int Pixel(const Args& a, HWND h, bool wait)
{
    long x, y;
    DWORD want = 0;
    if (!WantPositional(a, wait ? 3 : 2, wait ? L"X Y #RRGGBB" : L"X Y") || !ParseInt(a.positional[0], x) ||
        !ParseInt(a.positional[1], y) || (wait && !ParseColor(a.positional[2], want))) {
        return Fail(kExitFailure, L"bad pixel arguments");
    }
    Deadline deadline(wait ? a.timeoutMs : 0);
    for (;;) {
        Capture c = CaptureWindow(h);
        if (!c.canvas) return Fail(kExitFailure, c.error);
        if (x < 0 || y < 0 || x >= c.canvas->width() || y >= c.canvas->height())
            return Fail(kExitFailure, L"pixel outside the window");
        DWORD rgb = c.canvas->rgb(static_cast<int>(x), static_cast<int>(y));
        if (!wait || rgb == want) {
            Out(L"color=" + ColorText(rgb));
            return 0;
        }
        if (deadline.passed()) {
            Out(L"color=" + ColorText(rgb));
            return Fail(kExitTimeout, L"timed out: pixel is " + ColorText(rgb) + L", not " + ColorText(want));
        }
        Sleep(20);
    }
}

int PrintChildOf(const Args& a, HWND h)
{
    long index;
    if (!WantPositional(a, 2, L"INDEX OUT.bmp") || !ParseInt(a.positional[0], index)) return kExitFailure;
    std::vector<HWND> kids = Children200(h);
    if (index < 0 || static_cast<size_t>(index) >= kids.size())
        return Fail(kExitFailure,
                    Format(L"no child %ld with id 200 (there are %u)", index, static_cast<unsigned>(kids.size())));
    return AskHook(h, bench::kPrintChild, kids[static_cast<size_t>(index)], a.positional[1], a.timeoutMs);
}

// Twice: what the target did with the messages posted before may have
// posted more, and those are handled by the time the second answer comes.
int Settle(const Args& a, HWND h)
{
    if (!WantPositional(a, 0, L"no arguments")) return kExitFailure;
    for (int round = 0; round < 2; ++round) {
        if (int rc = AskHook(h, bench::kSettle, nullptr, L"", a.timeoutMs)) return rc;
    }
    Out(L"settled=1");
    Out(Format(L"mark=%lu", static_cast<unsigned long>(g_hookRequests)));
    return 0;
}

// What a command needs before it runs: no window (it finds its own, or
// none), the window as it is now, or the window once it is there and visible.
enum class Needs { kNothing, kWindow, kVisibleWindow };

struct CommandEntry {
    const wchar_t* name;
    Needs needs;
    int (*run)(const Args& a, HWND window);
    bool served = true;  // false: needs a process of its own
};

const CommandEntry kCommands[] = {
    {L"wait-window", Needs::kVisibleWindow, &WaitWindow},
    {L"wait-gone", Needs::kNothing, &WaitGone},
    {L"state", Needs::kWindow, &State},
    {L"wait-state", Needs::kVisibleWindow, &WaitState},
    {L"click", Needs::kWindow, &Click},
    {L"command", Needs::kWindow, &Command},
    {L"key", Needs::kWindow, &Key},
    {L"close", Needs::kWindow, &Close},
    {L"capture", Needs::kWindow, &CaptureTo},
    {L"pixel", Needs::kWindow, [](const Args& a, HWND h) { return Pixel(a, h, false); }},
    {L"wait-pixel", Needs::kVisibleWindow, [](const Args& a, HWND h) { return Pixel(a, h, true); }},
    {L"print-child", Needs::kWindow, &PrintChildOf},
    {L"settle", Needs::kWindow, &Settle},
    {L"start-timed", Needs::kNothing, [](const Args& a, HWND) { return StartTimed(a); }, false},
    {L"show", Needs::kWindow, &Show},
    {L"sysinfo", Needs::kNothing, [](const Args&, HWND) { return SysInfo(); }, false},
    {L"font", Needs::kNothing, &Font, false},
};

int Usage()
{
    std::wstring names;
    for (const CommandEntry& c : kCommands) names += (names.empty() ? L"" : L"|") + std::wstring(c.name);
    return Fail(kExitFailure, L"usage: uidriver " + names + L"|serve [...]; see the source's head");
}

// argv[0] is the command.
int Run(const std::vector<std::wstring>& argv)
{
    if (argv.empty()) return Usage();
    Args a = ParseArgs(argv);
    if (!a.error.empty()) return Fail(kExitFailure, a.error);
    const CommandEntry* command = nullptr;
    for (const CommandEntry& c : kCommands) {
        if (argv[0] == c.name) command = &c;
    }
    if (!command) return Usage();
    if (bench::TheServing().on && !command->served)
        return Fail(kExitFailure, argv[0] + L" is not served: it wants a driver process of its own");

    HWND h = nullptr;
    if (command->needs != Needs::kNothing) {
        const bool waits = command->needs == Needs::kVisibleWindow;
        h = waits ? WaitForWindow(a, a.timeoutMs) : FindTarget(a);
        if (!h)
            return Fail(waits ? kExitTimeout : kExitFailure,
                        (waits ? L"timed out: no window with " : L"no window with ") + Describe(a));
    }
    return command->run(a, h);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && argv[1] == std::wstring(L"serve")) return bench::ServeStdin(&Run);
    std::vector<std::wstring> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    return Run(args);
}
