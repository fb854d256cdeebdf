/*
 * Wraps each freshly made GDI handle in its owning type, undoes selections through SelectScope,
 * and reports each memory or window DC to detail::CountHandle by kind: +1 when it is made or got,
 * -1 when it is deleted or released. Only non-null DCs are counted, so a failed GetDC or
 * CreateCompatibleDC leaves the counts unchanged.
 */
#include "win/gdi.h"

#include <utility>

namespace win {

namespace {
void CountDC(HandleKind kind, HDC dc, long delta)
{
    if (dc) detail::CountHandle(kind, delta);
}
}  // namespace

Font CreateFontFrom(const LOGFONTW& lf)
{
    return Font(::CreateFontIndirectW(&lf));
}

Bitmap LoadBitmapResource(HINSTANCE instance, UINT id)
{
    return Bitmap(::LoadBitmapW(instance, MAKEINTRESOURCEW(id)));
}

Bitmap CreateCompatibleBitmapFor(HDC dc, int width, int height)
{
    return Bitmap(::CreateCompatibleBitmap(dc, width, height));
}

Pen CreateSolidPen(int width, COLORREF color, int style)
{
    return Pen(::CreatePen(style, width, color));
}

Brush CreateSolidBrushOf(COLORREF color)
{
    return Brush(::CreateSolidBrush(color));
}

// ---- SelectScope -------------------------------------------------------

SelectScope::SelectScope(HDC dc, HGDIOBJ obj) : dc_(dc)
{
    // With a null dc or obj nothing is selected, original_ stays null, and the destructor has
    // nothing to put back.
    if (dc_ && obj) original_ = ::SelectObject(dc_, obj);
    // SelectObject reports failure as null or HGDI_ERROR; then there is
    // nothing to put back.
    if (original_ == HGDI_ERROR) original_ = nullptr;
}

SelectScope::~SelectScope()
{
    if (original_) ::SelectObject(dc_, original_);
}

HGDIOBJ SelectScope::Select(HGDIOBJ obj)
{
    if (!dc_ || !obj) return nullptr;
    HGDIOBJ previous = ::SelectObject(dc_, obj);
    if (previous == HGDI_ERROR) return nullptr;
    // If the constructor selected nothing, the first successful Select here records the object
    // that the end of the scope restores.
    if (!original_) original_ = previous;
    return previous;
}

// ---- MemoryDC ----------------------------------------------------------

namespace detail {

HDC MemoryDCCalls::CreateCompatibleDC(HDC dc)
{
    HDC made = ::CreateCompatibleDC(dc);
    CountDC(HandleKind::MemoryDC, made, +1);
    return made;
}

HGDIOBJ MemoryDCCalls::Select(HDC dc, HGDIOBJ obj)
{
    HGDIOBJ previous = ::SelectObject(dc, obj);
    return previous == HGDI_ERROR ? nullptr : previous;
}

void MemoryDCCalls::DeleteDC(HDC dc)
{
    ::DeleteDC(dc);
    CountDC(HandleKind::MemoryDC, dc, -1);
}

}  // namespace detail

// ---- WindowDC ----------------------------------------------------------

WindowDC::WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd))
{
    CountDC(HandleKind::WindowDC, dc_, +1);
}

WindowDC::~WindowDC()
{
    reset();
}

WindowDC::WindowDC(WindowDC&& other) noexcept
    : hwnd_(std::exchange(other.hwnd_, nullptr)), dc_(std::exchange(other.dc_, nullptr))
{}

WindowDC& WindowDC::operator=(WindowDC&& other) noexcept
{
    // Self-assignment is skipped, because reset() would release the very DC that is about to be
    // taken over.
    if (this != &other) {
        reset();
        hwnd_ = std::exchange(other.hwnd_, nullptr);
        dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
}

void WindowDC::reset()
{
    // An empty or moved-from object holds no DC, so it releases nothing and counts nothing, and a
    // second reset has no effect.
    if (!dc_) return;
    ::ReleaseDC(hwnd_, dc_);
    CountDC(HandleKind::WindowDC, dc_, -1);
    dc_ = nullptr;
    hwnd_ = nullptr;
}

// ---- PaintScope --------------------------------------------------------

PaintScope::PaintScope(HWND hwnd) : hwnd_(hwnd), ps_()
{
    ::BeginPaint(hwnd_, &ps_);
}

PaintScope::~PaintScope()
{
    ::EndPaint(hwnd_, &ps_);
}

}  // namespace win
