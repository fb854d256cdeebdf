/*
 * Answers WM_GETTEXT and WM_GETTEXTLENGTH from a string the control keeps, and reads the string of
 * a WM_SETTEXT.
 */
#include "win/window_text.h"

namespace win {

LRESULT AnswerGetText(const std::wstring& text, WPARAM bufferUnits, LPARAM buffer)
{
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (!out || bufferUnits == 0) return 0;
    // One unit is kept for the zero, so a buffer of 4 takes at most 3 units.
    std::size_t count = text.size() < bufferUnits - 1 ? text.size() : bufferUnits - 1;
    // A high surrogate as the last unit copied, with more text after it, would split a pair and is
    // dropped: "ab" and a pair in 4 units gives "ab".
    if (count > 0 && count < text.size() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF) --count;
    text.copy(out, count);
    out[count] = L'\0';
    return static_cast<LRESULT>(count);
}

LRESULT AnswerGetTextLength(const std::wstring& text)
{
    return static_cast<LRESULT>(text.size());
}

std::wstring TextOfSetText(LPARAM lParam)
{
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    return text ? std::wstring(text) : std::wstring();
}

}  // namespace win
