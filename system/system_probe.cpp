#include "system/system_probe.h"

namespace {

bool Is64BitArchitecture(std::uint16_t architecture)
{
    switch (architecture) {
    case kArchitectureIa64:
    case kArchitectureAlpha64:
    case kArchitectureAmd64:
    case kArchitectureIa32OnWin64:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool ProbeSystem(const OsFacts& facts, SystemProfile& profile)
{
    profile.bWindows7 = false;
    profile.bVista = false;
    profile.bXP = false;
    profile.b64Bit = false;

    if (!facts.versionQueryOk || facts.platformId != kPlatformNt) return false;

    const bool workstation = facts.productType == kProductWorkstation;
    if (facts.major == 6 && facts.minor == 1) {
        if (!workstation) return false;
        profile.bWindows7 = true;
    } else if (facts.major == 6 && facts.minor == 0) {
        if (!workstation) return false;
        profile.bVista = true;
    } else if (facts.major == 5 && facts.minor == 2) {
        // NT 5.2 is a server system except for the 64-bit edition of XP.
        if (!workstation || facts.processorArchitecture != kArchitectureAmd64) return false;
        profile.bXP = true;
        profile.b64Bit = true;
        profile.nServicePackMajor = facts.servicePackMajor;
        return true;
    } else if (facts.major == 5 && facts.minor == 1) {
        // XP never shipped as a server, so its product type is not asked.
        profile.bXP = true;
    } else {
        return false;
    }

    profile.b64Bit = Is64BitArchitecture(facts.processorArchitecture);
    profile.nServicePackMajor = facts.servicePackMajor;
    return true;
}

bool IsWindows2000OrEarlier(const OsFacts& facts)
{
    if (!facts.versionQueryOk) return true;
    // Windows 95, 98 and Me are not NT and count as later.
    return facts.platformId == kPlatformNt && (facts.major <= 4 || (facts.major == 5 && facts.minor == 0));
}
