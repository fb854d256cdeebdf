// Full paths into the system directory and the Windows directory, and the
// program's own.
#pragma once

#include <string>

#include "win/win32.h"

namespace win {

// GetSystemDirectoryW's folder, a backslash and file ("...\system32\shell32.dll");
// empty when the system directory cannot be read or its path is too long.
// A DLL loaded by this path is the system's, whatever lies in the program's
// folder or the current directory.
std::wstring SystemPath(const wchar_t* file);

// The same in the Windows directory (GetWindowsDirectoryW's folder: "C:\WINDOWS\winhlp32.exe").
std::wstring WindowsPath(const wchar_t* file);

// Loads the system's own file (SystemPath(file)) with the DLLs it imports
// looked for in the system directory, not beside the program: where
// SetDefaultDllDirectories is missing (Windows XP, Vista, 7 without its
// update) they would otherwise be looked for in the program's folder
// first, which on a download folder may hold anything. For DLLs kept for
// the whole run: the module is never freed. Null when it cannot be loaded.
HMODULE LoadSystemModule(const wchar_t* file);

// The full path of the program's own file (GetModuleFileNameW of the
// process's module), however long; empty when it cannot be read.
std::wstring ProgramPath();

}  // namespace win
