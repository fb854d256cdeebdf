// Writing pixels as a 32-bit BMP file, for the tools and test programs that
// save what they drew or captured. Header only: the program links none of it.
#pragma once

#include "win/win32.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win {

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

}  // namespace win
