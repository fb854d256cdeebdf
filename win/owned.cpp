/*
 * Keeps one live-handle counter per kind, which Owned raises when it takes a handle and lowers
 * when it closes or gives one up, and reads those counters back for tests and reports: one kind's
 * count, the sum over the GDI kinds, and a printable name for each kind.
 */
#include "win/owned.h"

#include <initializer_list>

namespace win {

namespace detail {
// Indexed by the enum's value; Count only sizes the array and is no kind itself.
std::atomic<long> g_liveHandles[static_cast<int>(HandleKind::Count)];
}  // namespace detail

long LiveHandles(HandleKind kind)
{
    return detail::g_liveHandles[static_cast<int>(kind)].load(std::memory_order_relaxed);
}

long LiveGdiHandles()
{
    long total = 0;
    for (HandleKind k : {HandleKind::Font, HandleKind::Bitmap, HandleKind::Pen, HandleKind::Brush, HandleKind::MemoryDC,
                         HandleKind::WindowDC})
        total += LiveHandles(k);
    return total;
}

const char* HandleKindName(HandleKind kind)
{
    switch (kind) {
    case HandleKind::Font:
        return "Font";
    case HandleKind::Bitmap:
        return "Bitmap";
    case HandleKind::Pen:
        return "Pen";
    case HandleKind::Brush:
        return "Brush";
    case HandleKind::MemoryDC:
        return "MemoryDC";
    case HandleKind::WindowDC:
        return "WindowDC";
    case HandleKind::Cursor:
        return "Cursor";
    case HandleKind::Icon:
        return "Icon";
    case HandleKind::Module:
        return "Module";
    case HandleKind::RegKey:
        return "RegKey";
    case HandleKind::Kernel:
        return "Kernel";
    case HandleKind::Count:
        break;
    }
    // Reached for Count, or for a value outside the enum.
    return "?";
}

}  // namespace win
