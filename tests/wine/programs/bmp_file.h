// Capturing pixels into a 32-bit BMP file, shared by the UI driver and its
// hook DLL.
#pragma once

#include "win/bmp_file.h"
#include "win/win32.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace bench {

// A top-down 32-bit DIB section selected into its own memory DC.
class DibCanvas {
 public:
  DibCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~DibCanvas() {
    if (dc_ && old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  bool ok() const { return dc_ && bitmap_ && bits_; }
  HDC dc() const { return dc_; }
  const uint8_t* pixels() const { return static_cast<const uint8_t*>(bits_); }
  int width() const { return width_; }
  int height() const { return height_; }
  // 0x00RRGGBB of the pixel at (x, y).
  DWORD rgb(int x, int y) const {
    const uint8_t* p = pixels() + (static_cast<size_t>(y) * width_ + x) * 4;
    return (DWORD{p[2]} << 16) | (DWORD{p[1]} << 8) | p[0];
  }
  bool save(const wchar_t* path) const {
    GdiFlush();
    return win::WriteBmp32(path, width_, height_, pixels());
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// Shared between the driver and the hook it places in the target's thread.
struct PrintRequest {
  HWND child;           // as a 64-bit value in both processes
  UINT flags;           // WM_PRINT flags
  LONG status;          // 0 pending, 1 written, negative on failure
  wchar_t path[1024];
};

inline void PrintChannelNames(DWORD driverPid, wchar_t* mapping, wchar_t* event, size_t count) {
  _snwprintf(mapping, count, L"Local\\uidriver-print-map-%lu", static_cast<unsigned long>(driverPid));
  _snwprintf(event, count, L"Local\\uidriver-print-done-%lu", static_cast<unsigned long>(driverPid));
}

constexpr wchar_t kPrintMessageName[] = L"UiDriverPrintChild";

}  // namespace bench
