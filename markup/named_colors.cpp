#include "markup/named_colors.h"

#include "markup/color_table.h"

#include <climits>
#include <cstdint>
#include <cwchar>

namespace {

ColorValue NoSystemColors(int /*index*/) { return 0; }

SysColorSource g_sysColorSource = NoSystemColors;

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

wchar_t FoldAscii(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// [blanks] [+|-] digits... -- stops at the first non-digit; saturates at the
// ends of the signed 32-bit range; no digits reads as 0.
std::int32_t ReadDecimal(const wchar_t* p)
{
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = (*p++ == L'-');
    std::int64_t value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        value = value * 10 + (*p - L'0');
        if (value > std::int64_t(INT32_MAX) + 1) value = std::int64_t(INT32_MAX) + 1;  // keep it bounded
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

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
    while (i < 2 && IsBlank(pair[i])) ++i;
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

bool EqualsFolded(const wchar_t* a, const wchar_t* b)
{
    for (; *a && *b; ++a, ++b) {
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
    }
    return *a == *b;
}

ColorValue LookUpName(const wchar_t* text)
{
    for (std::size_t i = 0; i < ColorTableSize; ++i) {
        if (EqualsFolded(text, ColorTable[i].pszName)) return ColorTable[i].crColor;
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
