// The flags a system DLL is loaded with (LoadSystemModule), by whether the
// system has SetDefaultDllDirectories.
//
// The LOAD_LIBRARY_SEARCH_* flags came with that function, in an update of
// Windows 7 and with Windows 8. Windows XP, and Vista and 7 without the
// update, refuse every one of them with ERROR_INVALID_PARAMETER: handed one
// there, not a single system DLL would load. Wine accepts them whatever
// version it plays, so only this rule, and the stand-in loader that refuses
// as XP does, can tell the two apart.
//
// No Win32 header: the flags are written out here, and system_path.cpp
// holds them to the platform's.
#pragma once

namespace win {

// LOAD_WITH_ALTERED_SEARCH_PATH: a DLL's own imports are looked for first
// in its folder (the system directory), not in the program's.
constexpr unsigned long kLoadWithAlteredSearchPath = 0x00000008;
// LOAD_LIBRARY_SEARCH_SYSTEM32: its imports from the system directory alone.
constexpr unsigned long kLoadLibrarySearchSystem32 = 0x00000800;
// Every LOAD_LIBRARY_SEARCH_* flag, from DLL_LOAD_DIR (0x100) to
// DEFAULT_DIRS (0x1000): what the older systems refuse.
constexpr unsigned long kLoadLibrarySearchFlags = 0x00001F00;

constexpr unsigned long SystemModuleLoadFlags(bool haveDefaultDllDirectories)
{
    return haveDefaultDllDirectories ? kLoadLibrarySearchSystem32 : kLoadWithAlteredSearchPath;
}

}  // namespace win
