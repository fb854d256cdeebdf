// Keeps DLLs from being loaded out of the current directory.
#pragma once

// Setup.exe is started from a disc or a download folder, which may hold
// anything. Called first thing, before the program loads any DLL itself.
void LimitDllSearchPath();
