// The wizard's two push buttons as its window makes them: plain push
// buttons with no font of their own, so that they draw their captions in
// the font the system gives such a button. The fit check makes one the
// same way to learn that font.
#pragma once

#include "win/win32.h"

// Control ids of the two push buttons.
enum : UINT {
    kCancelButtonId = 9001,  // right: Cancel, Finish or Close
    kNextButtonId = 9002,    // left: Next or Update
};

constexpr DWORD kWizardButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr RECT kNextButtonRect = {390, 440, 490, 470};
constexpr RECT kCancelButtonRect = {508, 440, 608, 470};
