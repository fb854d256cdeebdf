// How many 100 ms passes of dispatching and sleeping a wait of ms takes.
#pragma once

#include <cstdint>

constexpr int kPumpPassMilliseconds = 100;

// At least one pass for any wait above -100 ms (a short wait still lets
// pending messages through); none for -100 ms and less.
int PumpPassCount(std::int32_t ms);
