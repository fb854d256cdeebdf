// high_contrast.exe on|off: switches High Contrast for setup_high_contrast.exe
// (the file C:\high_contrast.on) and tells every top-level window, as
// Windows does when the user switches it: WM_SETTINGCHANGE with
// SPI_SETHIGHCONTRAST. Exit code 0 once every window has had it.
#include "win/win32.h"

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    const bool on = argc == 2 && std::wcscmp(argv[1], L"on") == 0;
    if (argc != 2 || (!on && std::wcscmp(argv[1], L"off") != 0)) {
        std::fprintf(stderr, "usage: high_contrast on|off\n");
        return 2;
    }
    constexpr const wchar_t* kFlag = L"C:\\high_contrast.on";
    if (on) {
        HANDLE file = ::CreateFileW(kFlag, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return 1;
        ::CloseHandle(file);
    } else if (!::DeleteFileW(kFlag) && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return 1;
    }
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG, 30000,
                               &result))
        return 1;
    std::printf("high_contrast=%s\n", on ? "on" : "off");
    return 0;
}
