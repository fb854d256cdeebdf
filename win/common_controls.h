// The common controls, loaded at run time.
#pragma once

// Loads comctl32 and calls its InitCommonControls, so that the push buttons
// take the version and visual style the manifest asks for (6.0). False when
// the library or the function cannot be had; the buttons then look plain.
bool InitCommonControlsAtRunTime();
