// WM_GETTEXT and WM_GETTEXTLENGTH answered from a text that a control keeps
// itself, as an edit control does, rather than from the window's own text.
// The markup control keeps its markup and answers with the text a reader is
// to hear; a text for readers alone answers with that text.
#pragma once

#include "win/win32.h"

#include <string>

namespace win {

// WM_GETTEXT: copies as much of text as fits into the wParam units of the
// buffer at lParam, a zero after it, and returns the units copied. A
// surrogate pair that does not fit whole is left out whole.
LRESULT AnswerGetText(const std::wstring& text, WPARAM bufferUnits, LPARAM buffer);
// WM_GETTEXTLENGTH: the length in units, without the zero.
LRESULT AnswerGetTextLength(const std::wstring& text);

// The zero-terminated text of a WM_SETTEXT; empty for a null lParam.
std::wstring TextOfSetText(LPARAM lParam);

}  // namespace win
