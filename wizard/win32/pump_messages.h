// A wait that keeps the calling thread's windows alive.
#pragma once

#include <cstdint>

// Passes of dispatching every message on the calling thread's queue and then
// sleeping 100 ms, for about ms (PumpPassCount). A quit message found on the
// way is dispatched like any other and so has no further effect.
void PumpMessagesFor(std::int32_t ms);
