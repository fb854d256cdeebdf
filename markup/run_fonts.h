// The fonts a markup control draws its runs in, kept from layout to layout.
//
// A run asks for its font by description; a description met before gets the
// font made for it then, so a control makes one font per distinct
// description, not one per run (thousands of runs alternating bold and plain
// make two), and a new layout of the same look makes none. At most kKeep are
// kept at a time; past that the one used least recently goes. A font that
// cannot be made leaves the cache's own font selected.
//
// The font used last stays selected in the cache from one layout to the
// next, which mostly starts in it: selecting a font costs more than
// measuring a line (Wine looks the font up again on every select). When the
// set goes, with the control that owns it, the cache gets its own font back
// and every font made is destroyed.
#pragma once

#include "markup/log_font.h"
#include "markup/markup_surface.h"

#include <cstddef>
#include <vector>

class RunFonts {
public:
    // The surface must outlive the set.
    explicit RunFonts(MarkupSurface& surface) : surface_(surface) {}
    ~RunFonts();
    RunFonts(const RunFonts&) = delete;
    RunFonts& operator=(const RunFonts&) = delete;

    // Selects the font for lf into the cache and gives its metrics.
    FontMetrics Use(const LogFont& lf);

    // The cache is a new one, with its own font selected; the old one went
    // with whatever font was in it.
    void CacheRenewed() { selected_ = kNone; }

    static constexpr std::size_t kKeep = 16;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct Made {
        LogFont lf;
        FontHandle font;
        FontMetrics metrics;
        unsigned long lastUse;
    };

    const FontMetrics& Touch(std::size_t i);
    void Select(std::size_t i);
    void SelectOwn();
    void DropLeastRecent();

    MarkupSurface& surface_;
    std::vector<Made> made_;
    std::size_t selected_ = kNone;  // in made_; none while the cache's own font is selected
    FontHandle own_ = 0;            // the cache's own font, which ours displaced
    unsigned long clock_ = 0;
};
