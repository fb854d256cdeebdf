// Where the installer for this system lies on the disc: under the folder
// that holds the program.
#pragma once

#include <string>

// Vista: .\Microsoft\Vista\<arch>\<file>; otherwise (XP)
// .\Microsoft\XP\<arch>\<culture>\<file>, where an empty culture leaves an
// empty folder level.
std::wstring InstallerPath(bool bVista, bool b64Bit, const std::wstring& cultureCode);

// The folder of the program's own file, as the module path names it:
// "D:\Setup.exe" gives "D:\" (a drive's root keeps its backslash, or it
// would name the drive's current directory), "C:\Copy\Setup.exe" gives
// "C:\Copy", "\\server\share\Setup.exe" "\\server\share". Empty when the
// path names no folder.
std::wstring ProgramFolder(const std::wstring& modulePath);

// The installer's full path: InstallerPath's folders and file under folder
// instead of under ".". An empty folder gives InstallerPath itself.
std::wstring InstallerPathIn(const std::wstring& folder, bool bVista, bool b64Bit, const std::wstring& cultureCode);
