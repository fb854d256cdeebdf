#include "markup/named_colors.h"

#include "markup/ascii_case.h"
#include "markup/color_table.h"
#include "markup/number_text.h"

#include <cstdint>
#include <cwchar>

namespace {

ColorValue NoSystemColors(int /*index*/)
{
    return 0;
}

SysColorSource g_sysColorSource = NoSystemColors;

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// One two-character pair: [blanks] [+|-] hex digits..., a minus negating in
// unsigned arithmetic. Reads the pair and nothing beyond it.
std::uint32_t ReadHexPair(const wchar_t* pair)
{
    std::size_t i = 0;
    while (i < 2 && IsNumberSpace(pair[i])) ++i;
    bool negative = false;
    if (i < 2 && (pair[i] == L'+' || pair[i] == L'-')) negative = (pair[i++] == L'-');
    std::uint32_t value = 0;
    for (; i < 2 && HexDigit(pair[i]) >= 0; ++i) value = value * 16 + static_cast<std::uint32_t>(HexDigit(pair[i]));
    return negative ? 0u - value : value;
}

ColorValue Assemble(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// "r,g,b" -- blue may be missing; anything after it is ignored.
ColorValue ParseDecimalTriple(const wchar_t* text)
{
    const wchar_t* firstComma = std::wcschr(text, L',');
    const wchar_t* secondComma = std::wcschr(firstComma + 1, L',');
    const auto red = static_cast<std::uint32_t>(ReadDecimal(text));
    const auto green = static_cast<std::uint32_t>(ReadDecimal(firstComma + 1));
    const auto blue = secondComma ? static_cast<std::uint32_t>(ReadDecimal(secondComma + 1)) : 0u;
    return Assemble(red, green, blue);
}

// "#RRGGBB" -- exactly seven characters with the '#' first. A '#' elsewhere
// in a seven-character text leaves fewer than six characters after it, and
// such text is black.
ColorValue ParseHex(const wchar_t* text)
{
    if (std::wcslen(text) != 7 || text[0] != L'#') return 0;
    return Assemble(ReadHexPair(text + 1), ReadHexPair(text + 3), ReadHexPair(text + 5));
}

ColorValue LookUpName(const wchar_t* text)
{
    for (std::size_t i = 0; i < ColorTableSize; ++i) {
        if (EqualsNoCaseAscii(text, ColorTable[i].pszName)) return ColorTable[i].crColor;
    }
    return 0;
}

}  // namespace

void SetSysColorSource(SysColorSource source)
{
    g_sysColorSource = source ? source : NoSystemColors;
}

ColorValue SysColor(int index)
{
    return g_sysColorSource(index);
}

CNamedColors::CNamedColors(const wchar_t* text)
{
    SetFromText(text);
}

CNamedColors::~CNamedColors() = default;

void CNamedColors::SetFromText(const wchar_t* text)
{
    if (!text) return;
    m_crColor = 0;
    if (std::wcschr(text, L',')) {
        m_crColor = ParseDecimalTriple(text);
    } else if (std::wcschr(text, L'#')) {
        m_crColor = ParseHex(text);
    } else {
        m_crColor = LookUpName(text);
    }
}

ColorValue CNamedColors::GetRGB() const
{
    if (m_crColor & SYSCOLOR_FLAG) return SysColor(static_cast<int>(m_crColor & ~SYSCOLOR_FLAG));
    return m_crColor;
}
