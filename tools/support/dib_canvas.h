// A canvas that tools and test programs draw, print or copy into and then
// read back: a top-down 32-bit DIB section selected into a memory DC of its
// own. The program never needs one and links none of it.
#pragma once

#include "win/gdi.h"
#include "win/win32.h"

#include <cstddef>
#include <cstdint>

namespace support {

class DibCanvas {
public:
    // width x height pixels, all 0 (black, with a fourth byte of 0) until
    // something draws; ok() is false when the system refused the DC or the
    // bitmap.
    DibCanvas(int width, int height);

    bool ok() const { return dc_ && dc_.bitmap() && bits_; }
    HDC dc() const { return dc_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the whole canvas with color.
    void Fill(COLORREF color);

    // Rows from the top, four bytes a pixel (blue, green, red, 0), once GDI
    // has finished what it was asked to draw.
    const std::uint8_t* pixels() const;
    std::size_t bytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }
    // 0x00RRGGBB of the pixel at (x, y), which must be on the canvas.
    DWORD rgb(int x, int y) const;

    // Writes the canvas as a 32-bit BMP file. GDI leaves the fourth byte 0,
    // which viewers read as transparent, so every pixel is written opaque.
    bool Save(const wchar_t* path) const;

private:
    int width_;
    int height_;
    win::MemoryDC dc_;
    const std::uint8_t* bits_ = nullptr;
};

}  // namespace support
