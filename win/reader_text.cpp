#include "win/reader_text.h"

#include "win/gdi.h"
#include "win/window_text.h"

namespace win {

namespace {

// WS_CHILD, not yet visible; SS_NOPREFIX, as an '&' in it is no mnemonic.
// No SS_NOTIFY: the static class lets presses through to the parent.
constexpr DWORD kStyle = WS_CHILD | SS_NOPREFIX;

}  // namespace

bool ReaderText::Create(const RECT& rect, HWND parent, UINT id)
{
    return CreateControl(L"STATIC", L"", kStyle, rect, parent, id);
}

// The static class would draw its window text itself on some of these;
// the text lives here instead, and nothing is drawn.
LRESULT ReaderText::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETTEXT:
        return AnswerGetText(text_, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return AnswerGetTextLength(text_);
    case WM_SETTEXT:
        text_ = TextOfSetText(lParam);
        return TRUE;
    case WM_ENABLE:
        return 0;
    default:
        return Control::HandleMessage(msg, wParam, lParam);
    }
}

void ReaderText::OnPaint()
{
    PaintScope paint(hwnd());
}
LRESULT ReaderText::OnPrint(HDC /*dc*/, DWORD /*flags*/)
{
    return 0;
}
void ReaderText::OnPrintClient(HDC /*dc*/, DWORD /*flags*/)
{}
BOOL ReaderText::OnEraseBkgnd(HDC /*dc*/)
{
    return TRUE;
}

}  // namespace win
