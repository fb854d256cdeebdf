/*
 * Resolves the shell's launch functions from a shell32 loaded once by its system path, then calls
 * them, reporting failure when the module or the function is missing.
 */
#include "win/shell.h"

#include "win/com.h"
#include "win/run_time_function.h"
#include "win/system_path.h"

namespace win {

namespace {

// Deliberately never freed: a launch may come at any time of the run.
HMODULE ShellModule()
{
    // A function-local static, so it is loaded on the first call only, even with several threads;
    // a failed load stays null and every later call fails too.
    static HMODULE module = LoadSystemModule(L"shell32.dll");
    return module;
}

}  // namespace

BOOL ShellExecuteExAtRunTime(SHELLEXECUTEINFOW* info)
{
    using Fn = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
    auto fn = RunTimeFunction<Fn>(ShellModule(), "ShellExecuteExW");
    return fn ? fn(info) : FALSE;
}

BOOL ShellExecuteExWithCom(SHELLEXECUTEINFOW* info)
{
    const ComApartment com;
    return ShellExecuteExAtRunTime(info);
}

HINSTANCE ShellExecuteAtRunTime(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                const wchar_t* directory, int show)
{
    using Fn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    auto fn = RunTimeFunction<Fn>(ShellModule(), "ShellExecuteW");
    return fn ? fn(owner, verb, file, parameters, directory, show) : nullptr;
}

}  // namespace win
