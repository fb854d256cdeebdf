#include "system/win32/migwiz.h"

#include "win/handles.h"

bool IsMigwizPresent()
{
    // No sharing: a file that another process holds open for writing counts
    // as not there yet.
    win::KernelHandle file(::CreateFileW(L"c:\\Program Files\\Windows Easy Transfer 7\\migwiz.exe", GENERIC_READ, 0,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}
