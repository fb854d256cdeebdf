// The markup control's system colours (COLOR_WINDOW, "WindowText"...) read
// from the running system.
#pragma once

namespace markup_win32 {

// Points the colour parser's system-colour source at GetSysColor. Call once
// at start-up, before the first markup control is made; later calls change
// nothing.
void InstallSystemColors();

}  // namespace markup_win32
