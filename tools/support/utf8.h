// UTF-8 to and from UTF-16, for the console tools and test programs that
// read and print text in any language. Header only: a program that does not
// call these links none of it.
#pragma once

#include "win/win32.h"

#include <climits>
#include <string>
#include <string_view>

namespace support {

// Text too long for the conversion functions (over INT_MAX units) gives an
// empty result; ill-formed input is converted with replacement characters.
inline std::string ToUtf8(std::wstring_view text)
{
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], bytes, nullptr, nullptr);
    return out;
}

inline std::wstring FromUtf8(std::string_view text)
{
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    if (units <= 0) return {};
    std::wstring out(static_cast<size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, &out[0], units);
    return out;
}

}  // namespace support
