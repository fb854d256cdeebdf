// Lines for the test programs' consoles and reports: UTF-8 on stdout, and
// text formatted as by swprintf. Header only.
#pragma once

#include "tools/support/utf8.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>

namespace support {

// line and a line feed, as UTF-8 on stdout.
inline void PrintLine(const std::wstring& line)
{
    const std::string utf8 = ToUtf8(line + L"\n");
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// As swprintf, cut at 511 units.
inline std::wstring Format(const wchar_t* format, ...)
{
    wchar_t buffer[512];
    va_list args;
    va_start(args, format);
    std::vswprintf(buffer, 512, format, args);
    va_end(args);
    return buffer;
}

}  // namespace support
