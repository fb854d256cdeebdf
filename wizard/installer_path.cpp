#include "wizard/installer_path.h"

std::wstring InstallerPath(bool bVista, bool b64Bit, const std::wstring& cultureCode)
{
    // The 64-bit folder is named amd64 while the files say x64.
    const wchar_t* const arch = b64Bit ? L"amd64" : L"x86";
    std::wstring path = L".\\Microsoft\\";
    if (bVista) {
        path += L"Vista\\";
        path += arch;
        path += b64Bit ? L"\\Windows6.0-KB928635-x64.msu" : L"\\Windows6.0-KB928635-x86.msu";
    } else {
        path += L"XP\\";
        path += arch;
        path += L'\\';
        path += cultureCode;
        path += b64Bit ? L"\\wet7xp_x64.exe" : L"\\wet7xp_x86.exe";
    }
    return path;
}
