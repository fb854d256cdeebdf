// Full paths into the system directory and the Windows directory.
#pragma once

#include <string>

namespace win {

// GetSystemDirectoryW's folder, a backslash and file ("...\system32\shell32.dll");
// empty when the system directory cannot be read or its path is too long.
// A DLL loaded by this path is the system's, whatever lies in the program's
// folder or the current directory.
std::wstring SystemPath(const wchar_t* file);

// The same in the Windows directory (GetWindowsDirectoryW's folder: "C:\WINDOWS\winhlp32.exe").
std::wstring WindowsPath(const wchar_t* file);

}  // namespace win
