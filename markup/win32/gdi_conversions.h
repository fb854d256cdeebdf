// The markup control's own colour and font values to and from GDI's.
#pragma once

#include "markup/log_font.h"
#include "markup/named_colors.h"
#include "win/win32.h"

namespace markup_win32 {

// A plain COLORREF for GDI; a system colour is read now.
COLORREF ToColorRef(ColorValue color);

LogFont FromLogFontW(const LOGFONTW& lf);
LOGFONTW ToLogFontW(const LogFont& lf);

// The LOGFONT of a font object; false for none, or for another kind of object.
bool ReadLogFont(HGDIOBJ font, LogFont& out);

}  // namespace markup_win32
