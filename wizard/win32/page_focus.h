// Where the keyboard focus goes on a page that has just come up.
#pragma once

#include "win/win32.h"

// Puts the focus on the page's default button, or where that is hidden on
// its first visible button, whatever the dialog manager left it on (after
// an installer run, a text, or a button hidden since). Only while the focus
// is in the dialog: a window in the background is left as it is. The
// buttons' look is left alone, and with it what Enter does.
void FocusPageButton(HWND dialog);
