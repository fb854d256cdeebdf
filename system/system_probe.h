// Recognising Windows 7, Vista and XP from the facts the version query and
// the native system information report. The Win32 side gathers the facts.
#pragma once

#include <cstdint>

#include "system/system_profile.h"

struct OsFacts {
    bool versionQueryOk = false;  // false: none of the other fields was read
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t platformId = 0;
    std::uint8_t productType = 0;
    std::uint16_t servicePackMajor = 0;
    std::uint16_t processorArchitecture = 0;  // of the machine, not of the process
};

// Values of the platform's records that the rules test.
constexpr std::uint32_t kPlatformNt = 2;
constexpr std::uint8_t kProductWorkstation = 1;
constexpr std::uint16_t kArchitectureIntel = 0;
constexpr std::uint16_t kArchitectureIa64 = 6;
constexpr std::uint16_t kArchitectureAlpha64 = 7;
constexpr std::uint16_t kArchitectureAmd64 = 9;
constexpr std::uint16_t kArchitectureIa32OnWin64 = 10;

// Clears the four flags, then sets one system flag (and b64Bit) when the
// facts name a supported system; true in that case. nServicePackMajor is
// written only on success and left as it was otherwise.
bool ProbeSystem(const OsFacts& facts, SystemProfile& profile);

// True for NT 4.0 and older, Windows 2000, and when the version query failed.
bool IsWindows2000OrEarlier(const OsFacts& facts);
