#include "markup/win32/gdi_conversions.h"

#include <algorithm>
#include <cwchar>

namespace markup_win32 {

namespace {

// What a colour value holds besides SYSCOLOR_FLAG: the system colour index,
// or the plain colour's blue, green and red bytes.
constexpr ColorValue kSysColorIndexMask = 0xFFu;
constexpr ColorValue kPlainColorMask = 0x00FFFFFFu;

// Every field but the face name, which each direction bounds in its own way;
// the two structures name their fields alike.
template <typename From, typename To> void CopyFontFields(const From& in, To& out)
{
    out.lfHeight = in.lfHeight;
    out.lfWidth = in.lfWidth;
    out.lfEscapement = in.lfEscapement;
    out.lfOrientation = in.lfOrientation;
    out.lfWeight = in.lfWeight;
    out.lfItalic = in.lfItalic;
    out.lfUnderline = in.lfUnderline;
    out.lfStrikeOut = in.lfStrikeOut;
    out.lfCharSet = in.lfCharSet;
    out.lfOutPrecision = in.lfOutPrecision;
    out.lfClipPrecision = in.lfClipPrecision;
    out.lfQuality = in.lfQuality;
    out.lfPitchAndFamily = in.lfPitchAndFamily;
}

}  // namespace

COLORREF ToColorRef(ColorValue color)
{
    if (color & SYSCOLOR_FLAG) return ::GetSysColor(static_cast<int>(color & kSysColorIndexMask));
    return static_cast<COLORREF>(color & kPlainColorMask);
}

LogFont FromLogFontW(const LOGFONTW& lf)
{
    LogFont out;
    CopyFontFields(lf, out);
    // A face from the system need not be terminated within its 32 units.
    SetFaceName(out, std::wstring_view(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE)));
    return out;
}

LOGFONTW ToLogFontW(const LogFont& lf)
{
    LOGFONTW out = {};
    CopyFontFields(lf, out);
    const std::wstring_view face = FaceName(lf);
    std::copy(face.begin(), face.end(), out.lfFaceName);  // FaceName keeps it under 32
    return out;
}

bool ReadLogFont(HGDIOBJ font, LogFont& out)
{
    LOGFONTW lf = {};
    if (!font || ::GetObjectW(font, sizeof(lf), &lf) != static_cast<int>(sizeof(lf))) return false;
    out = FromLogFontW(lf);
    return true;
}

}  // namespace markup_win32
