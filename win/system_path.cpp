/*
 * Builds paths into the system and Windows directories and finds the program's own path. It loads
 * system DLLs by full path, with load flags chosen by whether kernel32 has
 * SetDefaultDllDirectories.
 */
#include "win/system_path.h"

#include "win/run_time_function.h"
#include "win/system_module_flags.h"
#include "win/win32.h"

namespace win {

// The flags header spells these values out without Win32; these checks stop the build if they ever
// differ from the platform's.
static_assert(kLoadWithAlteredSearchPath == LOAD_WITH_ALTERED_SEARCH_PATH, "the flag as the platform has it");
static_assert(kLoadLibrarySearchSystem32 == LOAD_LIBRARY_SEARCH_SYSTEM32, "the flag as the platform has it");
static_assert(kLoadLibrarySearchFlags ==
                  (LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                   LOAD_LIBRARY_SEARCH_USER_DIRS | LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS),
              "every search flag");

namespace {

using DirectoryGetter = UINT(WINAPI*)(LPWSTR, UINT);

std::wstring PathIn(DirectoryGetter getDirectory, const wchar_t* file)
{
    wchar_t directory[MAX_PATH] = {};
    const UINT length = getDirectory(directory, MAX_PATH);
    // Zero is a failure; a length of MAX_PATH or more is the size the buffer would need, so
    // nothing usable was written.
    if (length == 0 || length >= MAX_PATH) return std::wstring();
    return std::wstring(directory, length) + L"\\" + file;
}

}  // namespace

std::wstring SystemPath(const wchar_t* file)
{
    return PathIn(::GetSystemDirectoryW, file);
}

std::wstring WindowsPath(const wchar_t* file)
{
    return PathIn(::GetWindowsDirectoryW, file);
}

HMODULE LoadSystemModule(const wchar_t* file)
{
    const std::wstring path = SystemPath(file);
    if (path.empty()) return nullptr;
    // The function's mere presence in kernel32 tells whether the LOAD_LIBRARY_SEARCH flags will be
    // accepted.
    const bool haveDefaultDirectories = KernelFunction<BOOL(WINAPI*)(DWORD)>("SetDefaultDllDirectories") != nullptr;
    return ::LoadLibraryExW(path.c_str(), nullptr, SystemModuleLoadFlags(haveDefaultDirectories));
}

std::wstring ProgramPath()
{
    // A buffer too small gets the path cut short and filled to its end; the
    // longest path Windows has fits in 32768 characters.
    constexpr DWORD kLongest = 32768;
    // A result equal to size means the path was cut short, so the buffer doubles: 260, 520, 1040
    // and on to 16640, then 32768, the last try.
    for (DWORD size = MAX_PATH;; size = size * 2 < kLongest ? size * 2 : kLongest) {
        std::wstring path(size, L'\0');
        const DWORD length = ::GetModuleFileNameW(nullptr, &path[0], size);
        if (length == 0) return std::wstring();
        if (length < size) {
            path.resize(length);
            return path;
        }
        if (size == kLongest) return std::wstring();
    }
}

}  // namespace win
