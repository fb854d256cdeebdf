// Writing captured pixels as a 32-bit BMP file, shared by the UI driver and
// its hook DLL.
#pragma once

#include "win/win32.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace bench {

// Pixels are top-down BGRA rows, as a top-down 32-bit DIB section holds them.
// GDI leaves the fourth byte 0; viewers read that as transparent, so every
// pixel is written opaque. The file is bottom-up, which every reader accepts.
inline bool WriteBmp32(const wchar_t* path, int width, int height, const uint8_t* topDownBgra) {
  const DWORD rowBytes = static_cast<DWORD>(width) * 4;
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + imageBytes;
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  info.biSizeImage = imageBytes;

  std::vector<uint8_t> rows(imageBytes);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = topDownBgra + static_cast<size_t>(y) * rowBytes;
    uint8_t* dst = rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes;
    for (DWORD x = 0; x < rowBytes; x += 4) {
      dst[x] = src[x];
      dst[x + 1] = src[x + 1];
      dst[x + 2] = src[x + 2];
      dst[x + 3] = 0xFF;
    }
  }

  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(h, &file, sizeof(file), &written, nullptr) && written == sizeof(file) &&
            WriteFile(h, &info, sizeof(info), &written, nullptr) && written == sizeof(info) &&
            WriteFile(h, rows.data(), imageBytes, &written, nullptr) && written == imageBytes;
  CloseHandle(h);
  return ok;
}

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
    return WriteBmp32(path, width_, height_, pixels());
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
