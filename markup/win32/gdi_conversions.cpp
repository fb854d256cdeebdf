#include "markup/win32/gdi_conversions.h"

#include <algorithm>
#include <cwchar>

namespace markup_win32 {

namespace {

// What a colour value holds besides SYSCOLOR_FLAG: the system colour index,
// or the plain colour's blue, green and red bytes.
constexpr ColorValue kSysColorIndexMask = 0xFFu;
constexpr ColorValue kPlainColorMask = 0x00FFFFFFu;

}  // namespace

COLORREF ToColorRef(ColorValue color) {
  if (color & SYSCOLOR_FLAG) return ::GetSysColor(static_cast<int>(color & kSysColorIndexMask));
  return static_cast<COLORREF>(color & kPlainColorMask);
}

LogFont FromLogFontW(const LOGFONTW& lf) {
  LogFont out;
  out.lfHeight = lf.lfHeight;
  out.lfWidth = lf.lfWidth;
  out.lfEscapement = lf.lfEscapement;
  out.lfOrientation = lf.lfOrientation;
  out.lfWeight = lf.lfWeight;
  out.lfItalic = lf.lfItalic;
  out.lfUnderline = lf.lfUnderline;
  out.lfStrikeOut = lf.lfStrikeOut;
  out.lfCharSet = lf.lfCharSet;
  out.lfOutPrecision = lf.lfOutPrecision;
  out.lfClipPrecision = lf.lfClipPrecision;
  out.lfQuality = lf.lfQuality;
  out.lfPitchAndFamily = lf.lfPitchAndFamily;
  // A face from the system need not be terminated within its 32 units.
  SetFaceName(out, std::wstring_view(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE)));
  return out;
}

LOGFONTW ToLogFontW(const LogFont& lf) {
  LOGFONTW out = {};
  out.lfHeight = lf.lfHeight;
  out.lfWidth = lf.lfWidth;
  out.lfEscapement = lf.lfEscapement;
  out.lfOrientation = lf.lfOrientation;
  out.lfWeight = lf.lfWeight;
  out.lfItalic = lf.lfItalic;
  out.lfUnderline = lf.lfUnderline;
  out.lfStrikeOut = lf.lfStrikeOut;
  out.lfCharSet = lf.lfCharSet;
  out.lfOutPrecision = lf.lfOutPrecision;
  out.lfClipPrecision = lf.lfClipPrecision;
  out.lfQuality = lf.lfQuality;
  out.lfPitchAndFamily = lf.lfPitchAndFamily;
  const std::wstring_view face = FaceName(lf);
  std::copy(face.begin(), face.end(), out.lfFaceName);  // FaceName keeps it under 32
  return out;
}

bool ReadLogFont(HGDIOBJ font, LogFont& out) {
  LOGFONTW lf = {};
  if (!font || ::GetObjectW(font, sizeof(lf), &lf) != static_cast<int>(sizeof(lf))) return false;
  out = FromLogFontW(lf);
  return true;
}

}  // namespace markup_win32
