// What the wizard needs to know about the running Windows.
#pragma once

#include <cstdint>

// At most one of the three system flags is set. With none set the system is
// unsupported and the other two fields mean nothing.
struct SystemProfile {
    bool bWindows7 = false;
    bool bVista = false;
    bool bXP = false;
    bool b64Bit = false;  // native processor architecture, not the process's
    std::int32_t nServicePackMajor = 0;
};
