#include "app/win32/common_controls.h"

#include "win/win32.h"

bool InitCommonControlsAtRunTime()
{
    // Not imported: comctl32 is no known DLL, so a static import could be
    // taken from the disc's folder. Loaded by its base name once the search
    // path is narrowed (LimitDllSearchPath), the manifest's side-by-side
    // redirection picks version 6.0 from the system's assembly store; a full
    // path into system32 would bypass that and give the old version.
    // Deliberately never freed: the buttons need it for the whole run.
    HMODULE comctl = ::LoadLibraryW(L"comctl32.dll");
    if (!comctl)
        return false;
    using InitFn = void(WINAPI*)();
    auto init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(::GetProcAddress(comctl, "InitCommonControls")));
    if (!init)
        return false;
    init();
    return true;
}
