// Where the transfer program's file lies once its installer has run: in
// Windows' own programs folder, which the installer installs into.
#pragma once

#include <string>

// The folder every installation of the transfer program uses, under the
// programs folder.
constexpr const wchar_t* kMigwizFolder = L"Windows Easy Transfer 7";

// The programs folder as the system names it ("C:\Programme", "E:\Program
// Files\", on 64-bit Windows the 64-bit one), then kMigwizFolder and
// migwiz.exe. Where the system names none (empty), the path of an English
// Windows on drive C.
std::wstring MigwizPath(const std::wstring& programsFolder);
