/*
 * Builds the installer's path relative to the disc and finds the program's folder, so that
 * InstallerPathIn can put the two together.
 */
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

std::wstring ProgramFolder(const std::wstring& modulePath)
{
    const size_t slash = modulePath.find_last_of(L"\\/");
    // A path without a separator, or with one only at the start as in "\Setup.exe", names no
    // folder and gives empty.
    if (slash == std::wstring::npos || slash == 0) return std::wstring();
    std::wstring folder = modulePath.substr(0, slash);
    // "D:\Setup.exe" cuts to "D:", which gets its backslash back.
    if (folder.back() == L':') folder += L'\\';
    return folder;
}

std::wstring InstallerPathIn(const std::wstring& folder, bool bVista, bool b64Bit, const std::wstring& cultureCode)
{
    const std::wstring relative = InstallerPath(bVista, b64Bit, cultureCode);
    if (folder.empty()) return relative;
    std::wstring path = folder;
    // A folder such as "D:\" already ends in a separator and gets none added.
    if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
    // Skips the two characters ".\": "D:\" and ".\Microsoft\Vista\x86\..." give
    // "D:\Microsoft\Vista\x86\...".
    path.append(relative, 2, std::wstring::npos);  // without ".\"
    return path;
}
