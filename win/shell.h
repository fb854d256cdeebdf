// The shell's two launch calls, loaded at run time rather than imported.
//
// A static import of shell32 is resolved before the program's first line
// runs, and with it the DLLs shell32 itself imports: on some loaders those
// are searched for in the program's folder, which on a download folder may
// hold anything. Loaded by its full system path once the DLL search path
// has been narrowed, shell32 and everything it pulls in come from the
// system directory.
#pragma once

#include "win/win32.h"

#include <shellapi.h>

namespace win {

// ShellExecuteExW; FALSE when shell32 or the function cannot be had.
BOOL ShellExecuteExAtRunTime(SHELLEXECUTEINFOW* info);

// ShellExecuteExAtRunTime with COM initialised on the calling thread for
// the call (win::ComApartment): the shell may hand the launch to its
// extensions, which ask COM of the calling thread.
BOOL ShellExecuteExWithCom(SHELLEXECUTEINFOW* info);

// ShellExecuteW; 0 (a failure, like any value up to 32) when shell32 or the
// function cannot be had.
HINSTANCE ShellExecuteAtRunTime(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                const wchar_t* directory, int show);

}  // namespace win
