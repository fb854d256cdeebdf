// shellexec_probe: launches a file the way the wizard launches the installer
// and reports what the shell gave back.
//
//   shellexec_probe PATH [--no-dir] [--wait MS]
//
// The launch record is the wizard's: SEE_MASK_NOCLOSEPROCESS |
// SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI, verb "open", PATH as given
// (the wizard's is relative, ".\Microsoft\..."), no parameters, and the
// current directory, read with _getcwd and widened with the ANSI code page,
// as lpDirectory (none with --no-dir). Prints ok, error, process, wait and
// exit_code lines; exits 0 when the launch gave a process that ended in time.
#include "win/win32.h"

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: shellexec_probe PATH [--no-dir] [--wait MS]\n", stderr);
        return 1;
    }
    _setmode(_fileno(stdout), _O_BINARY);  // plain \n lines for the shell
    bool useDir = true;
    DWORD waitMs = 30000;
    for (int i = 2; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--no-dir") == 0)
            useDir = false;
        else if (std::wcscmp(argv[i], L"--wait") == 0 && i + 1 < argc)
            waitMs = static_cast<DWORD>(std::wcstoul(argv[++i], nullptr, 10));
    }

    char narrow[260] = {};
    wchar_t dir[260] = {};
    if (_getcwd(narrow, 260)) MultiByteToWideChar(CP_ACP, 0, narrow, -1, dir, 260);

    SHELLEXECUTEINFOW sei = {};
    sei.cbSize = sizeof(sei);
    sei.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    sei.lpVerb = L"open";
    sei.lpFile = argv[1];
    sei.lpDirectory = useDir ? dir : nullptr;
    sei.nShow = SW_SHOW;
    BOOL ok = ShellExecuteExW(&sei);
    DWORD error = ok ? 0 : GetLastError();
    std::printf("ok=%d\nerror=%lu\nprocess=%d\n", ok ? 1 : 0, static_cast<unsigned long>(error), sei.hProcess ? 1 : 0);
    int rc = 1;
    if (ok && sei.hProcess) {
        DWORD w = WaitForSingleObject(sei.hProcess, waitMs);
        DWORD code = 0;
        GetExitCodeProcess(sei.hProcess, &code);
        std::printf("wait=%s\nexit_code=%lu\n", w == WAIT_OBJECT_0 ? "ended" : "timeout",
                    static_cast<unsigned long>(code));
        CloseHandle(sei.hProcess);
        rc = w == WAIT_OBJECT_0 ? 0 : 2;
    }
    std::fflush(stdout);
    return rc;
}
