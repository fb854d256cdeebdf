#include "win/com.h"

#include <objbase.h>

#include "win/run_time_function.h"
#include "win/system_path.h"

namespace win {

namespace {

using CoInitializeExFn = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoUninitializeFn = void(WINAPI*)();

// Deliberately never freed: COM is used again at every launch.
HMODULE ComModule()
{
    static HMODULE module = LoadSystemModule(L"ole32.dll");
    return module;
}

}  // namespace

ComApartment::ComApartment()
{
    auto init = RunTimeFunction<CoInitializeExFn>(ComModule(), "CoInitializeEx");
    // S_FALSE (already initialised alike) is to be undone as well.
    if (init) initialised_ = SUCCEEDED(init(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

ComApartment::~ComApartment()
{
    if (!initialised_) return;
    if (auto uninit = RunTimeFunction<CoUninitializeFn>(ComModule(), "CoUninitialize")) uninit();
}

}  // namespace win
