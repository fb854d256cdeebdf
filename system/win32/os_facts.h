// The operating-system facts, as Windows reports them.
#pragma once

#include "system/system_probe.h"

// GetVersionExW with the extended record, and the native processor
// architecture (GetNativeSystemInfo where the system has it).
OsFacts ReadOsFacts();
