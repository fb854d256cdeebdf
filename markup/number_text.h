// Numbers written in markup and colour text: the white space read past
// before one, and decimal integers.
#pragma once

#include <string_view>

// Blank, tab, line feed, vertical tab, form feed and carriage return: the
// white space a number may stand behind.
inline bool IsNumberSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// [white space] [+|-] digits... -- stops at the first other unit; no digits
// read as 0; saturates at the ends of the int range.
int ReadDecimal(std::wstring_view text);
