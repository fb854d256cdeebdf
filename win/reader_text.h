// A text of a page that is there for screen readers: its owner draws what it
// stands for (a heading painted from the page's own fonts, say), and this
// control draws nothing at all. It is a static control, so readers take it
// for static text, and it answers WM_GETTEXT with its text. Presses go
// through it to whatever lies below.
#pragma once

#include "win/control.h"

#include <string>

namespace win {

class ReaderText : public Control {
public:
    // A hidden, empty text over rect of parent, with that control id.
    bool Create(const RECT& rect, HWND parent, UINT id);
    // Replaces the text. Readers learn of it only from the owner's events.
    void SetText(const std::wstring& text) { text_ = text; }
    const std::wstring& Text() const { return text_; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    LRESULT OnPrint(HDC dc, DWORD flags) override;
    void OnPrintClient(HDC dc, DWORD flags) override;
    BOOL OnEraseBkgnd(HDC dc) override;

private:
    std::wstring text_;
};

}  // namespace win
