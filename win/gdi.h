// GDI objects and device contexts, owned.
//
// Every object a paint makes is released by the end of that paint: fonts,
// bitmaps, pens and brushes are deleted when their owner goes out of scope,
// memory DCs deleted, window DCs released, and every selection undone.
//
// Order matters: an object must not be deleted while a DC still has it
// selected. Declare the object first and its SelectScope after it, so the
// scope (destroyed first) puts the old object back before the object dies:
//
//   win::Font font = win::CreateFontFrom(lf);
//   win::SelectScope useFont(dc, font.get());
//   ... draw ...
//
// A memory DC that should carry a bitmap for its whole life can own it
// instead (MemoryDC::SelectBitmap), which gets the order right by itself.
#pragma once

#include "win/memory_dc.h"
#include "win/owned.h"
#include "win/win32.h"

namespace win {

template <typename H, HandleKind K> struct GdiObjectTraits {
    using Handle = H;
    static constexpr HandleKind kKind = K;
    static Handle EmptyValue() { return nullptr; }
    static bool IsEmpty(Handle h) { return h == nullptr; }
    static void Close(Handle h) { ::DeleteObject(h); }
};

using Font = Owned<GdiObjectTraits<HFONT, HandleKind::Font>>;
using Bitmap = Owned<GdiObjectTraits<HBITMAP, HandleKind::Bitmap>>;
using Pen = Owned<GdiObjectTraits<HPEN, HandleKind::Pen>>;
using Brush = Owned<GdiObjectTraits<HBRUSH, HandleKind::Brush>>;

// CreateFontIndirectW(lf).
Font CreateFontFrom(const LOGFONTW& lf);
// LoadBitmapW(instance, id): a bitmap resource of the program.
Bitmap LoadBitmapResource(HINSTANCE instance, UINT id);
// CreateCompatibleBitmap(dc, width, height).
Bitmap CreateCompatibleBitmapFor(HDC dc, int width, int height);
// CreatePen(style, width, color).
Pen CreateSolidPen(int width, COLORREF color, int style = PS_SOLID);
// CreateSolidBrush(color).
Brush CreateSolidBrushOf(COLORREF color);

// Puts obj into dc for the life of the scope, then puts back what it
// displaced. Select() may swap in further objects; the end of the scope
// still restores the object that was there before the first selection.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ obj);
    ~SelectScope();
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

    // Selects obj in place of the current one; returns the one it replaced.
    HGDIOBJ Select(HGDIOBJ obj);

private:
    HDC dc_;
    HGDIOBJ original_ = nullptr;
};

namespace detail {
// The GDI calls of a memory DC (memory_dc.h says what each must do).
struct MemoryDCCalls {
    using Dc = HDC;
    using Object = HGDIOBJ;
    using Bitmap = win::Bitmap;
    static HDC CreateCompatibleDC(HDC dc);
    // SelectObject, with its HGDI_ERROR read as "not selected" (null).
    static HGDIOBJ Select(HDC dc, HGDIOBJ obj);
    static void DeleteDC(HDC dc);
};
}  // namespace detail

// A memory DC (CreateCompatibleDC); deleted when done, after giving back the
// bitmap it was made with and freeing any bitmap it owns.
//   MemoryDC(HDC)            CreateCompatibleDC; may be empty if the system refuses
//   SelectBitmap(Bitmap)     selects it and keeps it; the bitmap held before is
//                            deselected first, then freed; an empty one gives
//                            the DC its own bitmap back
//   bitmap(), get(), reset()
using MemoryDC = BasicMemoryDC<detail::MemoryDCCalls>;

// A window's DC (GetDC; a null window gives the screen's); ReleaseDC when done.
class WindowDC {
public:
    WindowDC() = default;
    explicit WindowDC(HWND hwnd);
    ~WindowDC();
    WindowDC(WindowDC&& other) noexcept;
    WindowDC& operator=(WindowDC&& other) noexcept;
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
    void reset();

private:
    HWND hwnd_ = nullptr;
    HDC dc_ = nullptr;
};

// BeginPaint ... EndPaint for one WM_PAINT. Never moved: it lives on the
// stack of the paint handler.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC dc() const { return ps_.hdc; }
    const RECT& area() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_;
};

}  // namespace win
