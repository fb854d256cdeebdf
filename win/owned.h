// Owned handles: one owner, released exactly once.
//
// Owned<Traits> holds one handle and gives it back to the system when it goes
// out of scope. It can be moved but not copied, so a handle never has two
// owners. Every kind keeps a process-wide count of the handles it owns right
// now; a test compares the counts before and after a stretch of work (a
// thousand repaints, say) to prove nothing leaked, even on a system whose own
// object counters report nothing.
//
// No Win32 header here: the kinds' traits (gdi.h, handles.h) bring the
// system's types, and a native test can own handles of a recording double.
#pragma once

#include <atomic>

namespace win {

// What an owned handle is. The order is the order of the counters.
enum class HandleKind { Font, Bitmap, Pen, Brush, MemoryDC, WindowDC, Cursor, Icon, Module, RegKey, Kernel, Count };

// Handles of this kind owned through these wrappers at this moment.
long LiveHandles(HandleKind kind);
// Sum over the GDI kinds (fonts, bitmaps, pens, brushes, memory and window DCs).
long LiveGdiHandles();
// The name of a kind, for reports ("Font", "Bitmap", ...).
const char* HandleKindName(HandleKind kind);

namespace detail {
extern std::atomic<long> g_liveHandles[static_cast<int>(HandleKind::Count)];
inline void CountHandle(HandleKind kind, long delta)
{
    g_liveHandles[static_cast<int>(kind)].fetch_add(delta, std::memory_order_relaxed);
}
}  // namespace detail

// Traits name the handle type, its kind, what "no handle" looks like and how
// to close it:
//   struct FontTraits {
//     using Handle = HFONT;
//     static constexpr HandleKind kKind = HandleKind::Font;
//     static bool IsEmpty(HFONT h) { return h == nullptr; }
//     static void Close(HFONT h) { ::DeleteObject(h); }
//   };
template <typename Traits> class Owned {
public:
    using Handle = typename Traits::Handle;

    Owned() = default;
    // Takes ownership of h (which may be empty, e.g. a failed creation).
    explicit Owned(Handle h) : handle_(h)
    {
        if (!Traits::IsEmpty(handle_)) detail::CountHandle(Traits::kKind, +1);
    }
    ~Owned() { reset(); }

    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : handle_(other.handle_) { other.handle_ = Empty(); }
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = Empty();
        }
        return *this;
    }

    Handle get() const { return handle_; }
    explicit operator bool() const { return !Traits::IsEmpty(handle_); }

    // Closes the handle now (if any) and takes h, which may be empty.
    void reset(Handle h = Empty())
    {
        if (h == handle_) return;
        if (!Traits::IsEmpty(handle_)) {
            Traits::Close(handle_);
            detail::CountHandle(Traits::kKind, -1);
        }
        handle_ = h;
        if (!Traits::IsEmpty(handle_)) detail::CountHandle(Traits::kKind, +1);
    }

    // Gives the handle up without closing it; the caller owns it from now on.
    Handle release()
    {
        Handle h = handle_;
        if (!Traits::IsEmpty(h)) detail::CountHandle(Traits::kKind, -1);
        handle_ = Empty();
        return h;
    }

private:
    static Handle Empty() { return Traits::EmptyValue(); }
    Handle handle_ = Traits::EmptyValue();
};

// Traits for the common case: null means "no handle", and one system call
// closes it (its result is of no use: there is nothing left to do on failure).
template <typename H, HandleKind K, auto CloseFn> struct NullableTraits {
    using Handle = H;
    static constexpr HandleKind kKind = K;
    static Handle EmptyValue() { return nullptr; }
    static bool IsEmpty(Handle h) { return h == nullptr; }
    static void Close(Handle h) { CloseFn(h); }
};

}  // namespace win
