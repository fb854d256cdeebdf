/*
 * Backs DibCanvas: the constructor makes a top-down 32-bit DIB section and selects it into a
 * memory DC compatible with the screen, keeping the pointer to its bits. Drawing goes through
 * dc(), and pixels(), rgb() and Save() read those bits only after GdiFlush, so queued GDI work has
 * landed first. Save hands the top-down rows to WriteBmp32, which flips them into a bottom-up BMP
 * with every pixel opaque.
 */
#include "tools/support/dib_canvas.h"

#include <utility>
#include <vector>

namespace support {

namespace {

// The file is bottom-up, which every reader accepts.
bool WriteBmp32(const wchar_t* path, int width, int height, const std::uint8_t* topDownBgra)
{
    const DWORD rowBytes = static_cast<DWORD>(width) * 4;
    // 32-bit rows are already a multiple of four bytes, so no row padding: a 10 x 3 canvas gives
    // rows of 40 bytes and 120 in all.
    const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;  // "BM"
    // The pixels follow the two headers at once; a 32-bit BI_RGB image has no colour table.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + imageBytes;
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    info.biSizeImage = imageBytes;

    std::vector<std::uint8_t> rows(imageBytes);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = topDownBgra + static_cast<std::size_t>(y) * rowBytes;
        // Canvas row y becomes file row height-1-y: with height 3, the top row is written last.
        std::uint8_t* dst = rows.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (DWORD x = 0; x < rowBytes; x += 4) {
            dst[x] = src[x];
            dst[x + 1] = src[x + 1];
            dst[x + 2] = src[x + 2];
            dst[x + 3] = 0xFF;
        }
    }

    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A failed or short write stops the rest through &&, and the handle is still closed below.
    const bool ok = ::WriteFile(h, &file, sizeof(file), &written, nullptr) && written == sizeof(file) &&
                    ::WriteFile(h, &info, sizeof(info), &written, nullptr) && written == sizeof(info) &&
                    ::WriteFile(h, rows.data(), imageBytes, &written, nullptr) && written == imageBytes;
    ::CloseHandle(h);
    return ok;
}

}  // namespace

DibCanvas::DibCanvas(int width, int height) : width_(width), height_(height)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // negative: the first row is the top one
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    win::WindowDC screen(nullptr);
    dc_ = win::MemoryDC(screen.get());
    void* bits = nullptr;
    win::Bitmap dib(::CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    // On failure bits_ stays null, so ok() is false.
    if (!dc_ || !dib) return;
    // dc_ takes over the bitmap.
    dc_.SelectBitmap(std::move(dib));
    bits_ = static_cast<const std::uint8_t*>(bits);
}

void DibCanvas::Fill(COLORREF color)
{
    if (!ok()) return;
    win::Brush brush = win::CreateSolidBrushOf(color);
    const RECT all = {0, 0, width_, height_};
    ::FillRect(dc_.get(), &all, brush.get());
}

const std::uint8_t* DibCanvas::pixels() const
{
    ::GdiFlush();
    return bits_;
}

DWORD DibCanvas::rgb(int x, int y) const
{
    // Offset (y * width + x) * 4: at (2, 1) on a width of 10 that is 48. The bytes are blue,
    // green, red, so they are swapped into 0x00RRGGBB.
    const std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return (DWORD{p[2]} << 16) | (DWORD{p[1]} << 8) | p[0];
}

bool DibCanvas::Save(const wchar_t* path) const
{
    return ok() && WriteBmp32(path, width_, height_, pixels());
}

}  // namespace support
