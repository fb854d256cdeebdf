// Where the installer for this system lies on the disc, relative to the
// current directory.
#pragma once

#include <string>

// Vista: .\Microsoft\Vista\<arch>\<file>; otherwise (XP)
// .\Microsoft\XP\<arch>\<culture>\<file>, where an empty culture leaves an
// empty folder level.
std::wstring InstallerPath(bool bVista, bool b64Bit, const std::wstring& cultureCode);
