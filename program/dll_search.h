// Keeps DLLs from being loaded out of the current directory.
#pragma once

// Setup.exe is started from a disc or a download folder, which may hold
// anything. Called first thing, before the program loads any DLL itself:
// takes the current directory (and, where the system can, the program's
// folder) out of the search order, and loads the few non-system-protected
// DLLs that the visual styles pull in by their full system path.
void LimitDllSearchPath();
