/*
 * Splits a wait into 100 ms passes: 250 ms gives two.
 */
#include "wizard/pump_passes.h"

int PumpPassCount(std::int32_t ms)
{
    const int passes = ms / kPumpPassMilliseconds;  // truncates toward zero
    if (passes == 0) return 1;
    return passes < 1 ? 0 : passes;
}
