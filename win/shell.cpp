#include "win/shell.h"

#include "win/run_time_function.h"
#include "win/system_path.h"

namespace win {

namespace {

// Deliberately never freed: a launch may come at any time of the run.
HMODULE ShellModule()
{
    static HMODULE module = [] {
        const std::wstring path = SystemPath(L"shell32.dll");
        return path.empty() ? static_cast<HMODULE>(nullptr) : ::LoadLibraryW(path.c_str());
    }();
    return module;
}

}  // namespace

BOOL ShellExecuteExAtRunTime(SHELLEXECUTEINFOW* info)
{
    using Fn = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
    auto fn = RunTimeFunction<Fn>(ShellModule(), "ShellExecuteExW");
    return fn ? fn(info) : FALSE;
}

HINSTANCE ShellExecuteAtRunTime(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                const wchar_t* directory, int show)
{
    using Fn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    auto fn = RunTimeFunction<Fn>(ShellModule(), "ShellExecuteW");
    return fn ? fn(owner, verb, file, parameters, directory, show) : nullptr;
}

}  // namespace win
