// MarkupSurface over GDI and the control's window.
//
// Owns the drawing cache (a memory DC holding a client-sized bitmap), the
// fonts the layout asks for until it gives them back, and the link tooltip
// window once tooltips are used.
#pragma once

#include "markup/markup_surface.h"
#include "win/gdi.h"
#include "win/window.h"

#include <vector>

namespace markup_win32 {

// A plain COLORREF for GDI; a system colour is read now.
COLORREF ToColorRef(ColorValue color);

LogFont FromLogFontW(const LOGFONTW& lf);
LOGFONTW ToLogFontW(const LogFont& lf);

class GdiMarkupSurface : public MarkupSurface {
 public:
  // window must outlive the surface; it may get its HWND later.
  explicit GdiMarkupSurface(const win::Window& window);
  ~GdiMarkupSurface() override;
  GdiMarkupSurface(const GdiMarkupSurface&) = delete;
  GdiMarkupSurface& operator=(const GdiMarkupSurface&) = delete;

  std::wstring GetWindowText() override;
  void StoreWindowText(const std::wstring& text) override;
  bool IsWindowVisible() override;
  bool HasTransparentExStyle() override;
  PixelRect GetClientRect() override;
  void RepaintNow() override;

  void RebuildCache(TargetDc target, int width, int height) override;
  void CopyCacheToTarget(TargetDc target, int width, int height) override;
  void FillCache(ColorValue color) override;

  bool GetControlFont(LogFont& out) override;
  bool GetTargetFont(TargetDc target, LogFont& out) override;
  LogFont GetSystemFont() override;
  FontHandle MakeFont(const LogFont& lf) override;
  FontHandle SelectCacheFont(FontHandle font) override;
  void DestroyFont(FontHandle font) override;
  FontMetrics GetFontMetrics() override;

  void SetBaselineAlignment() override;
  void SetTextColor(ColorValue color) override;
  void SetBkColor(ColorValue color) override;
  void SetTransparentBackground() override;
  TextExtent MeasureText(std::wstring_view text) override;
  void DrawTextAt(int x, int baseline, std::wstring_view text) override;

  bool DrawRule(int width, ColorValue color, int x1, int y, int x2) override;

  int GetToolCount() override;
  void DeleteTool(unsigned id) override;
  void AddTool(const std::wstring& text, const PixelRect& rect, unsigned id) override;

  HDC CacheDc() const { return cache_.get(); }

 private:
  HWND hwnd() const { return window_.hwnd(); }
  HWND ToolTipWindow(bool create);

  const win::Window& window_;
  // Declared before the cache: a font may still be selected in the cache DC
  // when both go, and the DC must go first.
  std::vector<win::Font> fonts_;
  win::MemoryDC cache_;
  int cacheWidth_ = 0;
  int cacheHeight_ = 0;
  HWND toolTip_ = nullptr;
};

}  // namespace markup_win32
