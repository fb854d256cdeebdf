// fake_installer: stands in for the installers on the disc in the end-to-end
// tests. The wizard starts it through the shell without arguments, so it
// takes its orders from fake_installer.cfg in its own folder (key=value lines,
// '#' starts a comment; %VARIABLES% in paths are expanded, and relative
// paths are taken from that folder):
//
//   log=PATH            where to append what it did (default fake_installer.log):
//                       start, slept, waiting, wait result, migwiz, crash, exit code
//   wait_for_file=PATH  wait until this file exists...
//   timeout_ms=N        ...but no longer than N ms (default 60000)
//   sleep_ms=N          pause N ms before doing anything else (default 0)
//   create_migwiz=1     create c:\Program Files\Windows Easy Transfer 7\migwiz.exe
//   programs_folder=DIR ...in DIR instead of c:\Program Files (a programs folder
//                       of another name or on another drive)
//   exit_code=N         the process's exit code (default 0)
//   crash=1             end by an access violation instead of exiting
//   window=1            show a window of its own in front while it runs, as the
//                       installers' own wizards do, and close it before it ends
//
// The same program serves every disc path: copied to wet7xp_x86.exe, or to
// a .msu file that the prefix opens by running it. On a read-only disc its
// log goes elsewhere, e.g. log=%TEMP%\stand-in.log.
#include "tools/support/utf8.h"
#include "win/win32.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>

namespace {

std::wstring g_dir;  // folder of this program
std::wstring g_logPath;

std::wstring Resolve(const std::wstring& raw)
{
    wchar_t expanded[MAX_PATH * 2] = {};
    const DWORD n = ExpandEnvironmentStringsW(raw.c_str(), expanded, MAX_PATH * 2);
    const std::wstring p = n > 0 && n <= MAX_PATH * 2 ? std::wstring(expanded) : raw;
    if (p.size() >= 2 && (p[1] == L':' || (p[0] == L'\\' && p[1] == L'\\'))) return p;
    if (!p.empty() && p[0] == L'\\') return p;
    return g_dir + L"\\" + p;
}

// One line per event, the file opened and closed each time so that a test
// can read it while this program still runs.
void Log(const std::wstring& line)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t stamp[64];
    _snwprintf(stamp, 64, L"%04u-%02u-%02uT%02u:%02u:%02u.%03u ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
               t.wSecond, t.wMilliseconds);
    std::string text = support::ToUtf8(stamp + line) + "\n";
    for (int attempt = 0; attempt < 50; ++attempt) {
        HANDLE h = CreateFileW(g_logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
            CloseHandle(h);
            return;
        }
        Sleep(20);
    }
}

std::wstring Trim(const std::wstring& s)
{
    size_t b = s.find_first_not_of(L" \t\r");
    size_t e = s.find_last_not_of(L" \t\r");
    return b == std::wstring::npos ? std::wstring() : s.substr(b, e - b + 1);
}

std::map<std::wstring, std::wstring> ReadConfig(const std::wstring& path)
{
    std::map<std::wstring, std::wstring> cfg;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return cfg;
    std::string bytes;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got) bytes.append(buf, got);
    CloseHandle(h);
    std::wstring text = support::FromUtf8(bytes);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = Trim(text.substr(start, end - start));
        size_t eq = line.find(L'=');
        if (!line.empty() && line[0] != L'#' && eq != std::wstring::npos)
            cfg[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
        start = end + 1;
    }
    return cfg;
}

long Number(const std::map<std::wstring, std::wstring>& cfg, const wchar_t* key, long fallback)
{
    auto it = cfg.find(key);
    if (it == cfg.end() || it->second.empty()) return fallback;
    return std::wcstol(it->second.c_str(), nullptr, 0);
}

bool FileExists(const std::wstring& p)
{
    return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The window, if it has one, answers while the program waits.
void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Pause(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        PumpMessages();
        Sleep(10);
    } while (GetTickCount() - start < ms);
}

HWND ShowOwnWindow()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"StandInInstaller";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Stand-in installer", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) return nullptr;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    PumpMessages();
    return window;
}

bool CreateMigwiz(const std::wstring& programsFolder)
{
    const std::wstring dir = programsFolder + L"\\Windows Easy Transfer 7";
    CreateDirectoryW(programsFolder.c_str(), nullptr);
    CreateDirectoryW(dir.c_str(), nullptr);
    HANDLE h = CreateFileW((dir + L"\\migwiz.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    static const char kContent[] = "stand-in for the transfer program\r\n";
    DWORD written = 0;
    WriteFile(h, kContent, sizeof(kContent) - 1, &written, nullptr);
    CloseHandle(h);
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*cmdLine*/, int /*show*/)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring selfPath = self;
    g_dir = selfPath.substr(0, selfPath.find_last_of(L'\\'));

    auto cfg = ReadConfig(g_dir + L"\\fake_installer.cfg");
    g_logPath = Resolve(cfg.count(L"log") ? cfg[L"log"] : L"fake_installer.log");

    wchar_t cwd[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, cwd);
    Log(L"start pid=" + std::to_wstring(GetCurrentProcessId()) + L" exe=" + selfPath + L" cwd=" + cwd + L" cmdline=" +
        GetCommandLineW());

    HWND window = nullptr;
    if (Number(cfg, L"window", 0)) {
        window = ShowOwnWindow();
        Log(std::wstring(L"window shown=") + (window ? L"1" : L"0") + L" foreground=" +
            (window && GetForegroundWindow() == window ? L"1" : L"0"));
    }

    if (long ms = Number(cfg, L"sleep_ms", 0); ms > 0) {
        Pause(static_cast<DWORD>(ms));
        Log(L"slept ms=" + std::to_wstring(ms));
    }

    if (cfg.count(L"wait_for_file") && !cfg[L"wait_for_file"].empty()) {
        std::wstring signal = Resolve(cfg[L"wait_for_file"]);
        DWORD timeout = static_cast<DWORD>(Number(cfg, L"timeout_ms", 60000));
        Log(L"waiting for=" + signal);
        DWORD start = GetTickCount();
        bool seen = FileExists(signal);
        while (!seen && GetTickCount() - start < timeout) {
            Pause(25);
            seen = FileExists(signal);
        }
        Log(std::wstring(L"wait result=") + (seen ? L"signalled" : L"timeout") + L" ms=" +
            std::to_wstring(GetTickCount() - start));
    }

    if (Number(cfg, L"create_migwiz", 0))
        Log(CreateMigwiz(cfg.count(L"programs_folder") ? Resolve(cfg[L"programs_folder"]) : L"c:\\Program Files")
                ? L"migwiz created"
                : L"migwiz failed error=" + std::to_wstring(GetLastError()));

    if (Number(cfg, L"crash", 0)) {
        Log(L"crash");
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (window) {
        DestroyWindow(window);
        Log(L"window closed");
    }
    const long code = Number(cfg, L"exit_code", 0);
    Log(L"exit code=" + std::to_wstring(code));
    return static_cast<int>(code);
}
