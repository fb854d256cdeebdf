// A font description with the fields of the platform's LOGFONTW that the
// markup control reads or writes. The Win32 side copies it field by field.
#pragma once

#include <cstdint>
#include <string_view>

struct LogFont {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    wchar_t lfFaceName[32] = {};  // UTF-16 units, always zero-terminated
};

constexpr std::int32_t kFontWeightNormal = 400;
constexpr std::int32_t kFontWeightBold = 700;

// Replaces the face name. A name that does not fit is cut to the 31 units
// that do, never in the middle of a surrogate pair.
inline void SetFaceName(LogFont& lf, std::wstring_view face)
{
    constexpr std::size_t kMax = sizeof(lf.lfFaceName) / sizeof(lf.lfFaceName[0]) - 1;
    std::size_t n = face.size() < kMax ? face.size() : kMax;
    if (n < face.size() && n > 0 && face[n - 1] >= 0xD800 && face[n - 1] <= 0xDBFF) --n;
    for (std::size_t i = 0; i < kMax + 1; ++i) lf.lfFaceName[i] = i < n ? face[i] : L'\0';
}

inline std::wstring_view FaceName(const LogFont& lf)
{
    std::size_t n = 0;
    while (n + 1 < sizeof(lf.lfFaceName) / sizeof(lf.lfFaceName[0]) && lf.lfFaceName[n]) ++n;
    return std::wstring_view(lf.lfFaceName, n);
}

// Two descriptions that make the same font: every field, and the face name
// up to its end.
inline bool operator==(const LogFont& a, const LogFont& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily && FaceName(a) == FaceName(b);
}

inline bool operator!=(const LogFont& a, const LogFont& b)
{
    return !(a == b);
}
