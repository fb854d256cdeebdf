// The window layer's memory DC (win/memory_dc.h) on a recording GDI that
// refuses what Windows refuses: DeleteObject of a bitmap some DC still has
// selected fails, and the bitmap stays, one leaked per paint. Wine defers
// such a deletion instead, so no row under Wine can see the order; this
// double does.
#include "win/memory_dc.h"
#include "win/owned.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One GDI for the whole process, as the real one is: the memory DC's calls
// are static.
struct RecordingGdi {
    int nextHandle = 1;
    std::set<int> bitmaps;        // ours, alive
    std::set<int> stock;          // each DC's own 1x1 bitmap, never ours to free
    std::map<int, int> selected;  // DC -> the bitmap in it
    std::vector<std::string> calls;
    std::vector<std::string> faults;
    bool refuseDc = false;
    bool refuseSelect = false;

    int NewBitmap()
    {
        const int h = nextHandle++;
        bitmaps.insert(h);
        return h;
    }
    int HolderOf(int bitmap) const
    {
        for (const auto& [dc, in] : selected)
            if (in == bitmap) return dc;
        return 0;
    }
};

RecordingGdi g_gdi;

std::string Name(int h)
{
    return std::to_string(h);
}

struct RecordedBitmapTraits {
    using Handle = int;
    static constexpr win::HandleKind kKind = win::HandleKind::Bitmap;
    static int EmptyValue() { return 0; }
    static bool IsEmpty(int h) { return h == 0; }
    static void Close(int h)
    {
        g_gdi.calls.push_back("DeleteObject " + Name(h));
        if (const int dc = g_gdi.HolderOf(h)) {
            g_gdi.faults.push_back("DeleteObject of bitmap " + Name(h) + " while DC " + Name(dc) +
                                   " has it selected: refused, the bitmap leaks");
            return;
        }
        if (!g_gdi.bitmaps.erase(h)) g_gdi.faults.push_back("DeleteObject of bitmap " + Name(h) + ", not alive");
    }
};

struct RecordingCalls {
    using Dc = int;
    using Object = int;
    using Bitmap = win::Owned<RecordedBitmapTraits>;

    static int CreateCompatibleDC(int /*dc*/)
    {
        if (g_gdi.refuseDc) return 0;
        const int dc = g_gdi.nextHandle++;
        const int own = g_gdi.nextHandle++;
        g_gdi.stock.insert(own);
        g_gdi.selected[dc] = own;
        g_gdi.calls.push_back("CreateCompatibleDC " + Name(dc));
        return dc;
    }
    static int Select(int dc, int obj)
    {
        g_gdi.calls.push_back("SelectObject " + Name(dc) + " " + Name(obj));
        if (!g_gdi.selected.count(dc)) {
            g_gdi.faults.push_back("SelectObject into DC " + Name(dc) + ", not alive");
            return 0;
        }
        const bool known = g_gdi.bitmaps.count(obj) || g_gdi.stock.count(obj);
        // A bitmap can be in one DC at a time.
        if (g_gdi.refuseSelect || !known || (g_gdi.HolderOf(obj) && g_gdi.HolderOf(obj) != dc)) return 0;
        return std::exchange(g_gdi.selected[dc], obj);
    }
    static void DeleteDC(int dc)
    {
        g_gdi.calls.push_back("DeleteDC " + Name(dc));
        if (!g_gdi.selected.erase(dc)) g_gdi.faults.push_back("DeleteDC of " + Name(dc) + ", not alive");
    }
};

using MemoryDC = win::BasicMemoryDC<RecordingCalls>;
using Bitmap = RecordingCalls::Bitmap;

Bitmap NewBitmap()
{
    return Bitmap(g_gdi.NewBitmap());
}

// The DC's own bitmap is the one in it.
bool HoldsItsOwn(const MemoryDC& dc)
{
    return g_gdi.stock.count(g_gdi.selected.at(dc.get())) == 1;
}

struct Case {
    const char* name;
    std::function<void()> run;  // EXPECTs of its own while it runs
};

const Case kCases[] = {
    {"a paint as the wizard's: background, strip and picture in turn",
     [] {
         MemoryDC memory(100);
         for (int i = 0; i < 3; ++i) {
             Bitmap next = NewBitmap();
             const int raw = next.get();
             memory.SelectBitmap(std::move(next));
             EXPECT_EQ(g_gdi.selected.at(memory.get()), raw);
             EXPECT_EQ(memory.bitmap(), raw);
         }
     }},
    {"an empty bitmap gives the DC its own back and frees the held one",
     [] {
         MemoryDC memory(100);
         memory.SelectBitmap(NewBitmap());
         memory.SelectBitmap(Bitmap());
         EXPECT_TRUE(HoldsItsOwn(memory));
         EXPECT_EQ(memory.bitmap(), 0);
         EXPECT_TRUE(g_gdi.bitmaps.empty());
         memory.SelectBitmap(NewBitmap());  // and takes another after that
     }},
    {"reset with a bitmap in",
     [] {
         MemoryDC memory(100);
         memory.SelectBitmap(NewBitmap());
         memory.reset();
         EXPECT_FALSE(memory);
         memory.reset();  // twice: nothing more
     }},
    {"a cache made anew over the old one, as the markup control's",
     [] {
         MemoryDC cache;
         for (int i = 0; i < 3; ++i) {
             cache = MemoryDC(100);
             cache.SelectBitmap(NewBitmap());
         }
         MemoryDC moved(std::move(cache));
         EXPECT_FALSE(cache);
         EXPECT_EQ(g_gdi.bitmaps.size(), 1u);
         EXPECT_EQ(g_gdi.selected.at(moved.get()), moved.bitmap());
     }},
    {"a bitmap the DC refuses is freed, the one held stays in",
     [] {
         MemoryDC memory(100);
         memory.SelectBitmap(NewBitmap());
         const int held = memory.bitmap();
         g_gdi.refuseSelect = true;
         memory.SelectBitmap(NewBitmap());
         g_gdi.refuseSelect = false;
         EXPECT_EQ(memory.bitmap(), held);
         EXPECT_EQ(g_gdi.selected.at(memory.get()), held);
         EXPECT_EQ(g_gdi.bitmaps.size(), 1u);
     }},
    {"no DC: the bitmap handed to it is freed",
     [] {
         g_gdi.refuseDc = true;
         MemoryDC memory(100);
         g_gdi.refuseDc = false;
         EXPECT_FALSE(memory);
         memory.SelectBitmap(NewBitmap());
         EXPECT_TRUE(g_gdi.bitmaps.empty());
     }},
};

TEST(MemoryDCTest, NeverFreesABitmapStillSelected)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_gdi = RecordingGdi();
        const long owned = win::LiveHandles(win::HandleKind::Bitmap);
        c.run();
        std::string calls;
        for (const std::string& call : g_gdi.calls) calls += "\n  " + call;
        EXPECT_EQ(g_gdi.faults, std::vector<std::string>()) << "calls:" << calls;
        EXPECT_TRUE(g_gdi.bitmaps.empty()) << g_gdi.bitmaps.size() << " bitmap(s) left alive; calls:" << calls;
        EXPECT_TRUE(g_gdi.selected.empty()) << g_gdi.selected.size() << " DC(s) left alive; calls:" << calls;
        EXPECT_EQ(win::LiveHandles(win::HandleKind::Bitmap), owned);
    }
}

}  // namespace
