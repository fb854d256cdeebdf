// One wizard at a time: the window of the one that runs can be found by a
// later start of the program, which asks it to come forward and ends.
#pragma once

#include "win/win32.h"

// Marks dialog as the running wizard, and takes the mark off again (before
// the window goes).
void MarkRunningWizard(HWND dialog);
void UnmarkRunningWizard(HWND dialog);

// The message a later start posts to the running wizard: come forward.
UINT ComeForwardMessage();

// The running wizard's window in another process of this session, or null.
HWND FindRunningWizard();

// Lets the running wizard's process take the foreground (this process has
// it, having just been started by the user) and posts it ComeForwardMessage.
// False when there is no such window.
bool AskRunningWizardForward();
