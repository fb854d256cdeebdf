// Counting the GDI calls a program of ours makes: each counted function's
// slot in the program's own import table is routed through a counter that
// calls the real one. Calls that GDI or USER make inside the system
// (DrawTextW's own measuring, say) are not seen. For the tools and test
// programs; the program links none of it.
#pragma once

#include <string>

namespace support {

enum GdiCall {
    kFontsMade,           // CreateFontIndirectW
    kMemoryDcs,           // CreateCompatibleDC
    kCacheBitmaps,        // CreateCompatibleBitmap
    kBitmapsLoaded,       // LoadBitmapW
    kExtents,             // GetTextExtentPoint32W
    kExtentUnits,         // the units those measured
    kPartialExtents,      // GetTextExtentExPointW
    kPartialExtentUnits,  // the units those measured
    kTextOuts,            // ExtTextOutW and TextOutW
    kTextOutUnits,        // the units those drew
    kLayouts,             // SetTextAlign(TA_BASELINE): every layout pass sets it once
    kBlits,               // BitBlt
    kGdiCallCount
};
// As key=value output names them: "fonts_made", "extent_units"...
extern const char* const kGdiCallNames[kGdiCallCount];

struct GdiCallCounts {
    long n[kGdiCallCount] = {};
};

// Routes the program's imports of the counted functions through the
// counters, once; returns the names of those it does not import ("" when
// it imports them all).
std::string CountGdiCalls();

// The counts so far, over all threads.
GdiCallCounts TakeGdiCallCounts();

GdiCallCounts operator-(const GdiCallCounts& a, const GdiCallCounts& b);
GdiCallCounts& operator+=(GdiCallCounts& sum, const GdiCallCounts& d);

}  // namespace support
