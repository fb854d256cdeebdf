/*
 * Keeps the calling thread's windows responsive during a wait by draining its whole queue and then
 * sleeping, for PumpPassCount passes.
 */
#include "wizard/win32/pump_messages.h"

#include "win/win32.h"
#include "wizard/pump_passes.h"

void PumpMessagesFor(std::int32_t ms)
{
    const int passes = PumpPassCount(ms);
    for (int pass = 0; pass < passes; ++pass) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(kPumpPassMilliseconds);
    }
}
