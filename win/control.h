// Child controls of the system's own classes ("STATIC", "BUTTON"), made and
// subclassed so that our handlers see their messages first. What a handler
// leaves goes to the class's own procedure; Default() inside a handler gives
// the current message that processing.
#pragma once

#include "win/window.h"

namespace win {

class Control : public Window {
public:
    // CreateWindowExW(exStyle, className, text, style, rect, parent, id), then
    // Subclass(). False if the window could not be made.
    bool CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect, HWND parent,
                       UINT id, DWORD exStyle = 0);
};

class Button : public Control {
public:
    bool Create(const wchar_t* caption, DWORD style, const RECT& rect, HWND parent, UINT id);
    // BM_SETSTYLE: BS_PUSHBUTTON or BS_DEFPUSHBUTTON for push buttons.
    void SetButtonStyle(UINT style, bool redraw);
};

}  // namespace win
