#include "win/shell.h"

#include <string>

namespace win {

namespace {

// Deliberately never freed: a launch may come at any time of the run.
HMODULE ShellModule()
{
    static HMODULE module = [] {
        wchar_t directory[MAX_PATH] = {};
        const UINT length = ::GetSystemDirectoryW(directory, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return static_cast<HMODULE>(nullptr);
        const std::wstring path = std::wstring(directory, length) + L"\\shell32.dll";
        return ::LoadLibraryW(path.c_str());
    }();
    return module;
}

template <typename Fn>
Fn ShellFunction(const char* name)
{
    HMODULE module = ShellModule();
    if (!module)
        return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

BOOL ShellExecuteExAtRunTime(SHELLEXECUTEINFOW* info)
{
    using Fn = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
    auto fn = ShellFunction<Fn>("ShellExecuteExW");
    return fn ? fn(info) : FALSE;
}

HINSTANCE ShellExecuteAtRunTime(HWND owner, const wchar_t* verb, const wchar_t* file,
                                const wchar_t* parameters, const wchar_t* directory, int show)
{
    using Fn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    auto fn = ShellFunction<Fn>("ShellExecuteW");
    return fn ? fn(owner, verb, file, parameters, directory, show) : nullptr;
}

}  // namespace win
