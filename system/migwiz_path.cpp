/*
 * Joins the programs folder (or a fallback when empty), the transfer folder and migwiz.exe.
 */
#include "system/migwiz_path.h"

std::wstring MigwizPath(const std::wstring& programsFolder)
{
    std::wstring path = programsFolder.empty() ? std::wstring(L"c:\\Program Files") : programsFolder;
    if (path.back() != L'\\') path += L'\\';
    path += kMigwizFolder;
    path += L"\\migwiz.exe";
    return path;
}
