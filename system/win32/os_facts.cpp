#include "system/win32/os_facts.h"

#include "win/run_time_function.h"
#include "win/win32.h"

namespace {

// The extended record is what tells a workstation from a server and carries
// the service pack as a number; its size is the one Windows expects.
static_assert(sizeof(OSVERSIONINFOEXW) == 284, "OSVERSIONINFOEXW must be 284 bytes");

using GetNativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);

std::uint16_t NativeArchitecture()
{
    SYSTEM_INFO info = {};
    // Windows 2000 lacks it; and a 32-bit process on 64-bit Windows would be
    // told "Intel" by GetSystemInfo.
    auto native = win::KernelFunction<GetNativeSystemInfoFn>("GetNativeSystemInfo");
    if (native)
        native(&info);
    else
        ::GetSystemInfo(&info);
    return info.wProcessorArchitecture;
}

}  // namespace

OsFacts ReadOsFacts()
{
    OsFacts facts;
    OSVERSIONINFOEXW version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) return facts;
    facts.versionQueryOk = true;
    facts.major = version.dwMajorVersion;
    facts.minor = version.dwMinorVersion;
    facts.platformId = version.dwPlatformId;
    facts.productType = version.wProductType;
    facts.servicePackMajor = version.wServicePackMajor;
    facts.processorArchitecture = NativeArchitecture();
    return facts;
}
