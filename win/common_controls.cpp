/*
 * Loads comctl32 once, keeps it for the whole run, and calls its initialisers through
 * RunTimeFunction; each returns false when the library or the entry point is missing.
 */
#include "win/common_controls.h"

#include "win/run_time_function.h"

#include <commctrl.h>

namespace win {

namespace {

// Deliberately never freed: the controls need it for the whole run.
HMODULE CommonControlsModule()
{
    static HMODULE module = ::LoadLibraryW(L"comctl32.dll");
    return module;
}

}  // namespace

bool InitCommonControlsAtRunTime()
{
    using InitFn = void(WINAPI*)();
    auto init = RunTimeFunction<InitFn>(CommonControlsModule(), "InitCommonControls");
    if (!init) return false;
    init();
    return true;
}

bool InitCommonControlsExAtRunTime(DWORD classes)
{
    using InitExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto initEx = RunTimeFunction<InitExFn>(CommonControlsModule(), "InitCommonControlsEx");
    if (!initEx) return false;
    // The first member is the structure's size; the second is the ICC_ class mask the caller
    // passed.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), classes};
    return initEx(&icc) != FALSE;
}

}  // namespace win
