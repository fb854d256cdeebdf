#include "win/common_controls.h"

#include <commctrl.h>

namespace win {

namespace {

// Deliberately never freed: the controls need it for the whole run.
HMODULE CommonControlsModule()
{
    static HMODULE module = ::LoadLibraryW(L"comctl32.dll");
    return module;
}

template <typename Fn>
Fn CommonControlsFunction(const char* name)
{
    HMODULE module = CommonControlsModule();
    if (!module) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

bool InitCommonControlsAtRunTime()
{
    using InitFn = void(WINAPI*)();
    auto init = CommonControlsFunction<InitFn>("InitCommonControls");
    if (!init) return false;
    init();
    return true;
}

bool InitCommonControlsExAtRunTime(DWORD classes)
{
    using InitExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto initEx = CommonControlsFunction<InitExFn>("InitCommonControlsEx");
    if (!initEx) return false;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), classes};
    return initEx(&icc) != FALSE;
}

}  // namespace win
