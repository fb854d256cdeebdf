// The colour names the parser knows: 140 HTML names, then 39 system names.
#pragma once

#include "markup/named_colors.h"

#include <cstddef>

struct ColorTableEntry {
    ColorValue crColor;
    const wchar_t* pszName;
};

extern const ColorTableEntry ColorTable[];
extern const std::size_t ColorTableSize;
