// A memory DC's life: what it selects, frees and deletes, and in which order.
//
// Windows refuses to delete a bitmap that a DC still has selected
// (DeleteObject fails and the bitmap stays), so a bitmap freed before it
// leaves the DC leaks, one per paint. Wine defers such a deletion until the
// bitmap is deselected, so nothing run under Wine shows the fault; the order
// alone does. That is why this class is apart from the GDI calls it makes:
// the program runs it on Win32 GDI (win::MemoryDC in gdi.h), and a native
// test on a recording GDI that refuses as Windows does.
//
// No Win32 header here. Gdi gives the handle types and the calls:
//   Dc, Object          handles; a value-initialised one is "none"
//   Bitmap              an owned bitmap (win::Owned): get(), reset(),
//                       explicit bool, movable; assigning over it frees the
//                       one it held
//   CreateCompatibleDC(Dc) -> Dc      none when the system refuses
//   Select(Dc, Object) -> Object      the object displaced; none on failure
//   DeleteDC(Dc)
#pragma once

#include <utility>

namespace win {

template <typename Gdi> class BasicMemoryDC {
public:
    using Dc = typename Gdi::Dc;
    using Object = typename Gdi::Object;
    using Bitmap = typename Gdi::Bitmap;

    BasicMemoryDC() = default;
    // A DC compatible with the given one; may be empty if the system refuses.
    explicit BasicMemoryDC(Dc compatibleWith) : dc_(Gdi::CreateCompatibleDC(compatibleWith)) {}
    ~BasicMemoryDC() { Release(); }
    BasicMemoryDC(BasicMemoryDC&& other) noexcept
        : dc_(std::exchange(other.dc_, Dc{})), original_(std::exchange(other.original_, Object{})),
          held_(std::move(other.held_))
    {}
    BasicMemoryDC& operator=(BasicMemoryDC&& other) noexcept
    {
        if (this != &other) {
            Release();
            dc_ = std::exchange(other.dc_, Dc{});
            original_ = std::exchange(other.original_, Object{});
            held_ = std::move(other.held_);
        }
        return *this;
    }
    BasicMemoryDC(const BasicMemoryDC&) = delete;
    BasicMemoryDC& operator=(const BasicMemoryDC&) = delete;

    Dc get() const { return dc_; }
    explicit operator bool() const { return dc_ != Dc{}; }

    // Selects bmp and keeps it; the bitmap held before (if any) is deselected
    // first and then freed. An empty bmp just gives back the DC's own bitmap.
    void SelectBitmap(Bitmap bmp)
    {
        if (dc_ == Dc{}) return;  // bmp is freed on return; nothing could hold it
        if (bmp) {
            const Object previous = Gdi::Select(dc_, bmp.get());
            if (previous == Object{}) return;  // not selected: bmp freed on return
            if (original_ == Object{}) original_ = previous;
        } else if (original_ != Object{}) {
            Gdi::Select(dc_, original_);
            original_ = Object{};
        }
        // The old held bitmap is out of the DC now, so deleting it is safe.
        held_ = std::move(bmp);
    }
    auto bitmap() const { return held_.get(); }

    void reset() { Release(); }

private:
    void Release()
    {
        if (dc_ == Dc{}) return;
        // The DC's own bitmap back in before ours is freed.
        if (original_ != Object{}) Gdi::Select(dc_, original_);
        original_ = Object{};
        held_.reset();
        Gdi::DeleteDC(dc_);
        dc_ = Dc{};
    }

    Dc dc_{};
    Object original_{};  // the DC's own 1x1 bitmap while ours is in
    Bitmap held_;
};

}  // namespace win
