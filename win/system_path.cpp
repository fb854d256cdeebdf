#include "win/system_path.h"

#include "win/run_time_function.h"
#include "win/win32.h"

namespace win {

namespace {

using DirectoryGetter = UINT(WINAPI*)(LPWSTR, UINT);

std::wstring PathIn(DirectoryGetter getDirectory, const wchar_t* file)
{
    wchar_t directory[MAX_PATH] = {};
    const UINT length = getDirectory(directory, MAX_PATH);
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
    // The LOAD_LIBRARY_SEARCH flags came with SetDefaultDllDirectories; where
    // they are, the DLL's imports come from the system directory alone.
    // Elsewhere they are looked for first in the DLL's own folder, the
    // system directory, instead of the program's.
    const bool searchFlags = KernelFunction<BOOL(WINAPI*)(DWORD)>("SetDefaultDllDirectories") != nullptr;
    return ::LoadLibraryExW(path.c_str(), nullptr,
                            searchFlags ? LOAD_LIBRARY_SEARCH_SYSTEM32 : LOAD_WITH_ALTERED_SEARCH_PATH);
}

std::wstring ProgramPath()
{
    // A buffer too small gets the path cut short and filled to its end; the
    // longest path Windows has fits in 32768 characters.
    constexpr DWORD kLongest = 32768;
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
