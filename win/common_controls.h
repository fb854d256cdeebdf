// The common controls, loaded at run time rather than imported.
//
// comctl32 is no known DLL, so a static import could be taken from the
// disc's folder. Loaded by its base name once the DLL search path has been
// narrowed, the manifest's side-by-side redirection picks version 6.0 from
// the system's assembly store; a full path into system32 would bypass that
// redirection and give the old version without visual styles.
#pragma once

#include "win/win32.h"

namespace win {

// InitCommonControls, so that the push buttons take the version and visual
// style the manifest asks for. False when the library or the function cannot
// be had; the buttons then look plain.
bool InitCommonControlsAtRunTime();

// InitCommonControlsEx with the given ICC_ classes (the tooltip class, for
// instance). False when the library or the function cannot be had.
bool InitCommonControlsExAtRunTime(DWORD classes);

}  // namespace win
