#include "markup/win32/gdi_markup_surface.h"

#include "win/common_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cwchar>

namespace markup_win32 {

namespace {

int LengthOf(std::wstring_view text) {
  return text.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
}

bool ReadLogFont(HGDIOBJ font, LogFont& out) {
  LOGFONTW lf = {};
  if (!font || ::GetObjectW(font, sizeof(lf), &lf) != static_cast<int>(sizeof(lf))) return false;
  out = FromLogFontW(lf);
  return true;
}

}  // namespace

COLORREF ToColorRef(ColorValue color) {
  if (color & SYSCOLOR_FLAG) return ::GetSysColor(static_cast<int>(color & 0xFFu));
  return static_cast<COLORREF>(color & 0x00FFFFFFu);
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

GdiMarkupSurface::GdiMarkupSurface(const win::Window& window) : window_(window) {}

GdiMarkupSurface::~GdiMarkupSurface() {
  if (toolTip_ && ::IsWindow(toolTip_)) ::DestroyWindow(toolTip_);
}

// ---- the control's window ----------------------------------------------

std::wstring GdiMarkupSurface::GetWindowText() { return window_.GetWindowText(); }

void GdiMarkupSurface::StoreWindowText(const std::wstring& text) {
  // Straight to the default procedure: the static class would otherwise
  // paint the raw markup itself, onto the screen, before our repaint.
  ::DefWindowProcW(hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool GdiMarkupSurface::IsWindowVisible() { return window_.IsWindowVisible(); }

bool GdiMarkupSurface::HasTransparentExStyle() {
  return (::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

PixelRect GdiMarkupSurface::GetClientRect() {
  RECT rc = {};
  if (hwnd()) ::GetClientRect(hwnd(), &rc);
  return PixelRect{rc.left, rc.top, rc.right, rc.bottom};
}

void GdiMarkupSurface::RepaintNow() {
  if (hwnd()) ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- the drawing cache -------------------------------------------------

void GdiMarkupSurface::RebuildCache(TargetDc target, int width, int height) {
  HDC dc = reinterpret_cast<HDC>(target);
  // The old cache goes first: its bitmap deselected, then freed, then the DC.
  cache_.reset();
  cache_ = win::MemoryDC(dc);
  cacheWidth_ = width;
  cacheHeight_ = height;
  if (!cache_) return;
  cache_.SelectBitmap(win::CreateCompatibleBitmapFor(dc, width, height));
  // What lies under the control stays visible where nothing is drawn.
  ::BitBlt(cache_.get(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
}

void GdiMarkupSurface::CopyCacheToTarget(TargetDc target, int width, int height) {
  if (!cache_ || !target) return;
  ::BitBlt(reinterpret_cast<HDC>(target), 0, 0, width, height, cache_.get(), 0, 0, SRCCOPY);
}

void GdiMarkupSurface::FillCache(ColorValue color) {
  if (!cache_) return;
  win::Brush brush = win::CreateSolidBrushOf(ToColorRef(color));
  if (!brush) return;
  RECT rc = {0, 0, cacheWidth_, cacheHeight_};
  ::FillRect(cache_.get(), &rc, brush.get());
}

// ---- fonts ---------------------------------------------------------------

bool GdiMarkupSurface::GetControlFont(LogFont& out) {
  auto font = reinterpret_cast<HGDIOBJ>(window_.SendMessage(WM_GETFONT));
  return ReadLogFont(font, out);
}

bool GdiMarkupSurface::GetTargetFont(TargetDc target, LogFont& out) {
  if (!target) return false;
  return ReadLogFont(::GetCurrentObject(reinterpret_cast<HDC>(target), OBJ_FONT), out);
}

LogFont GdiMarkupSurface::GetSystemFont() {
  LogFont out;
  ReadLogFont(::GetStockObject(SYSTEM_FONT), out);
  return out;
}

FontHandle GdiMarkupSurface::MakeFont(const LogFont& lf) {
  win::Font font = win::CreateFontFrom(ToLogFontW(lf));
  if (!font) return 0;
  const FontHandle handle = reinterpret_cast<FontHandle>(font.get());
  fonts_.push_back(std::move(font));
  return handle;
}

FontHandle GdiMarkupSurface::SelectCacheFont(FontHandle font) {
  if (!cache_ || !font) return 0;
  return reinterpret_cast<FontHandle>(
      ::SelectObject(cache_.get(), reinterpret_cast<HGDIOBJ>(font)));
}

void GdiMarkupSurface::DestroyFont(FontHandle font) {
  auto it = std::find_if(fonts_.begin(), fonts_.end(), [font](const win::Font& f) {
    return reinterpret_cast<FontHandle>(f.get()) == font;
  });
  if (it != fonts_.end()) fonts_.erase(it);
}

FontMetrics GdiMarkupSurface::GetFontMetrics() {
  TEXTMETRICW tm = {};
  if (cache_) ::GetTextMetricsW(cache_.get(), &tm);
  FontMetrics out;
  out.tmAscent = tm.tmAscent;
  out.tmDescent = tm.tmDescent;
  return out;
}

// ---- text ----------------------------------------------------------------

void GdiMarkupSurface::SetBaselineAlignment() {
  if (cache_) ::SetTextAlign(cache_.get(), TA_BASELINE);
}

void GdiMarkupSurface::SetTextColor(ColorValue color) {
  if (cache_) ::SetTextColor(cache_.get(), ToColorRef(color));
}

void GdiMarkupSurface::SetBkColor(ColorValue color) {
  if (cache_) ::SetBkColor(cache_.get(), ToColorRef(color));
}

void GdiMarkupSurface::SetTransparentBackground() {
  if (cache_) ::SetBkMode(cache_.get(), TRANSPARENT);
}

TextExtent GdiMarkupSurface::MeasureText(std::wstring_view text) {
  SIZE size = {};
  if (cache_) ::GetTextExtentPoint32W(cache_.get(), text.data(), LengthOf(text), &size);
  return TextExtent{size.cx, size.cy};
}

// Each line is drawn with the advances its measurement used, taken from the
// partial extents of the same string in the same font. Windows' TextOutW
// places the glyphs exactly so; Wine's places them by other advances than
// its own measurement reports (a few pixels over a line), which ran runs
// together or left double gaps where the layout set the next run at the
// measured width.
void GdiMarkupSurface::DrawTextAt(int x, int baseline, std::wstring_view text) {
  if (!cache_ || text.empty()) return;
  const int length = LengthOf(text);
  const wchar_t* units = text.data();
  std::vector<INT> ends(static_cast<size_t>(length));
  SIZE size = {};
  if (!::GetTextExtentExPointW(cache_.get(), units, length, 0, nullptr, ends.data(), &size)) {
    ::TextOutW(cache_.get(), x, baseline, units, length);
    return;
  }
  std::vector<INT> advances(ends.size());
  for (size_t i = 0; i < ends.size(); ++i) advances[i] = ends[i] - (i == 0 ? 0 : ends[i - 1]);

  // A surrogate pair is one glyph, and systems differ in which of its two
  // units carries the advance; so each pair is drawn by itself at its
  // measured place, and the stretches between pairs with their advances.
  auto pairAt = [&](int i) {
    return i + 1 < length && IS_HIGH_SURROGATE(units[i]) && IS_LOW_SURROGATE(units[i + 1]);
  };
  int start = 0;
  while (start < length) {
    const bool pair = pairAt(start);
    int end = start + (pair ? 2 : 1);
    while (!pair && end < length && !pairAt(end)) ++end;
    const int origin = start == 0 ? 0 : ends[static_cast<size_t>(start - 1)];
    ::ExtTextOutW(cache_.get(), AddClamped(x, origin), baseline, 0, nullptr, units + start,
                  static_cast<UINT>(end - start), pair ? nullptr : advances.data() + start);
    start = end;
  }
}

// ---- rules ---------------------------------------------------------------

bool GdiMarkupSurface::DrawRule(int width, ColorValue color, int x1, int y, int x2) {
  if (!cache_) return false;
  win::Pen pen = win::CreateSolidPen(width, ToColorRef(color));
  if (!pen) return false;
  win::SelectScope usePen(cache_.get(), pen.get());
  ::MoveToEx(cache_.get(), x1, y, nullptr);
  ::LineTo(cache_.get(), x2, y);
  return true;
}

// ---- link tooltips ---------------------------------------------------------

HWND GdiMarkupSurface::ToolTipWindow(bool create) {
  if (toolTip_ && !::IsWindow(toolTip_)) toolTip_ = nullptr;
  if (toolTip_ || !create || !hwnd()) return toolTip_;
  win::InitCommonControlsExAtRunTime(ICC_WIN95_CLASSES);
  toolTip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(),
                               nullptr, ::GetModuleHandleW(nullptr), nullptr);
  return toolTip_;
}

namespace {

TOOLINFOW ToolFor(HWND control, unsigned id) {
  TOOLINFOW ti = {};
  // The size every comctl32 since Windows 2000 accepts.
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.hwnd = control;
  ti.uId = id;
  return ti;
}

}  // namespace

int GdiMarkupSurface::GetToolCount() {
  HWND tip = ToolTipWindow(false);
  return tip ? static_cast<int>(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}

void GdiMarkupSurface::DeleteTool(unsigned id) {
  HWND tip = ToolTipWindow(false);
  if (!tip) return;
  TOOLINFOW ti = ToolFor(hwnd(), id);
  ::SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void GdiMarkupSurface::AddTool(const std::wstring& text, const PixelRect& rect, unsigned id) {
  HWND tip = ToolTipWindow(true);
  if (!tip) return;
  TOOLINFOW ti = ToolFor(hwnd(), id);
  // The tooltip watches the control's mouse messages itself, so no message
  // loop has to relay them.
  ti.uFlags = TTF_SUBCLASS;
  ti.rect = RECT{rect.left, rect.top, rect.right, rect.bottom};
  ti.lpszText = const_cast<wchar_t*>(text.c_str());
  ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace markup_win32
