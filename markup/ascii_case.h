// Comparisons that ignore the case of the ASCII letters A to Z and of
// nothing else: markup tags, attribute names, colour names and "APP:"
// commands are all compared this way.
#pragma once

#include <cstddef>
#include <string_view>

// Both sides are folded the same way, so the direction of the fold never
// shows: a letter equals its other case, every other unit only itself.
inline wchar_t FoldAsciiCase(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

inline bool EqualsNoCaseAscii(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
    }
    return true;
}

// The prefix must fit in the text.
inline bool StartsWithNoCaseAscii(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCaseAscii(text.substr(0, prefix.size()), prefix);
}
