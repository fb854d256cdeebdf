// The test programs print one key=value line per fact: a value keeps to its
// line whatever text it holds.
#pragma once

#include <string>

namespace bench {

inline std::wstring EscapeLineValue(const std::wstring& s)
{
    std::wstring r;
    for (wchar_t c : s) {
        if (c == L'\\')
            r += L"\\\\";
        else if (c == L'\n')
            r += L"\\n";
        else if (c == L'\r')
            r += L"\\r";
        else if (c == L'\t')
            r += L"\\t";
        else
            r += c;
    }
    return r;
}

}  // namespace bench
