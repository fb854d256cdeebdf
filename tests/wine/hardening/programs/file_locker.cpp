// file_locker.exe FILE RELEASE_SIGNAL: holds FILE open with no sharing at all,
// the way another program may hold a file it is working on, until the file
// RELEASE_SIGNAL exists (at most 60 s). Prints "locked" once it holds the
// file, "released" when it lets go; exit code 1 when FILE cannot be opened.
#include "win/win32.h"

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_locker FILE RELEASE_SIGNAL\n");
        return 2;
    }
    HANDLE file = ::CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("error=%lu\n", static_cast<unsigned long>(::GetLastError()));
        return 1;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    for (int i = 0; i < 600 && ::GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES; ++i) ::Sleep(100);
    ::CloseHandle(file);
    std::printf("released\n");
    return 0;
}
