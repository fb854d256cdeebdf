#include "win/system_path.h"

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

}  // namespace win
