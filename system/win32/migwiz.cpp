#include "system/win32/migwiz.h"

#include "system/migwiz_path.h"
#include "win/handles.h"

#include <vector>

namespace {

// A REG_SZ or REG_EXPAND_SZ value of key, expanded; empty when there is none.
std::wstring ReadPathValue(HKEY key, const wchar_t* name)
{
    DWORD type = 0;
    DWORD bytes = 0;
    if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return std::wstring();
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || bytes < sizeof(wchar_t)) return std::wstring();
    // One more character than asked for: a value stored without its
    // terminating zero still ends in one here.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS)
        return std::wstring();
    std::wstring value(buffer.data());
    if (type != REG_EXPAND_SZ || value.empty()) return value;
    const DWORD length = ::ExpandEnvironmentStringsW(value.c_str(), nullptr, 0);
    if (length == 0) return std::wstring();
    std::vector<wchar_t> expanded(length, L'\0');
    if (::ExpandEnvironmentStringsW(value.c_str(), expanded.data(), length) == 0) return std::wstring();
    return std::wstring(expanded.data());
}

}  // namespace

std::wstring ProgramsFolder()
{
    constexpr const wchar_t* kCurrentVersion = L"Software\\Microsoft\\Windows\\CurrentVersion";
    // The 64-bit view: a 32-bit program on 64-bit Windows otherwise reads
    // the folder of 32-bit programs, "Program Files (x86)", while the
    // transfer program for 64-bit Windows is a 64-bit one. 32-bit Windows
    // has one view and ignores the flag; Windows 2000 refuses it, hence the
    // second try without it.
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCurrentVersion, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &opened) !=
            ERROR_SUCCESS &&
        ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCurrentVersion, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return std::wstring();
    const win::RegKey key(opened);
    return ReadPathValue(key.get(), L"ProgramFilesDir");
}

bool IsMigwizPresent()
{
    // The file is there, whoever holds it open and however: opening it
    // ourselves would fail while another process holds it without sharing.
    const DWORD attributes = ::GetFileAttributesW(MigwizPath(ProgramsFolder()).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
