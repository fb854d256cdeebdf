// The one way Win32 code in this program includes <windows.h>.
//
// <windows.h> turns generic names such as SetWindowText or LoadString into
// macros for their W or A forms. Our portable classes have members with some
// of those names, and a header seen both with and without <windows.h> would
// then name different functions. So the macros go, and Win32 code here calls
// the W functions by their full names.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef SetWindowText
#undef GetWindowText
#undef LoadString
#undef SetTextColor
#undef SetBkColor
#undef CreateFont
#undef TextOut
#undef DrawText
#undef GetObject
#undef GetTextMetrics
#undef GetTextExtentPoint32
#undef SendMessage
#undef PostMessage
#undef ShellExecute
#undef LoadCursor
#undef LoadIcon
#undef LoadBitmap
#undef LoadLibrary
#undef GetWindowsDirectory
#undef GetModuleHandle
#undef CreateDialog
#undef RegOpenKeyEx
#undef RegQueryValue
