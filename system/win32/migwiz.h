// Whether the transfer program is installed where its installer puts it.
#pragma once

#include <string>

// The programs folder as Windows names it (ProgramFilesDir), on 64-bit
// Windows the 64-bit one also for this 32-bit program; empty when the
// system names none.
std::wstring ProgramsFolder();

// True when migwiz.exe exists in ProgramsFolder()'s "Windows Easy Transfer 7"
// (the English Windows' "c:\Program Files" where the system names no
// folder), whoever else has it open: a virus scanner checking the new file,
// or the transfer program itself, started from the installer's last page.
bool IsMigwizPresent();
