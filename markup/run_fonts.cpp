/*
 * Use looks at the selected entry first, then scans the list, and only then makes a font. Eviction
 * compares lastUse stamps taken from a clock that each Use bumps. The destructor selects the own
 * font back before destroying any font made.
 */
#include "markup/run_fonts.h"

RunFonts::~RunFonts()
{
    SelectOwn();
    for (const Made& m : made_) surface_.DestroyFont(m.font);
}

FontMetrics RunFonts::Use(const LogFont& lf)
{
    ++clock_;
    if (selected_ != kNone && made_[selected_].lf == lf) return Touch(selected_);
    for (std::size_t i = 0; i < made_.size(); ++i) {
        if (made_[i].lf == lf) {
            Select(i);
            return Touch(i);
        }
    }
    if (made_.size() == kKeep) DropLeastRecent();
    const FontHandle font = surface_.MakeFont(lf);
    // When MakeFont fails, nothing is stored, so the same description is tried again on the next
    // call.
    if (!font) {
        SelectOwn();
        return surface_.GetFontMetrics();
    }
    made_.push_back({lf, font, {}, 0});
    Select(made_.size() - 1);
    made_.back().metrics = surface_.GetFontMetrics();
    return Touch(made_.size() - 1);
}

void RunFonts::SelectOwn()
{
    if (selected_ == kNone) return;
    surface_.SelectCacheFont(own_);
    selected_ = kNone;
}

const FontMetrics& RunFonts::Touch(std::size_t i)
{
    made_[i].lastUse = clock_;
    return made_[i].metrics;
}

void RunFonts::Select(std::size_t i)
{
    const FontHandle displaced = surface_.SelectCacheFont(made_[i].font);
    // Only the switch away from the cache's own font records what it displaced; later switches
    // displace our fonts and must leave own_ alone.
    if (selected_ == kNone) own_ = displaced;
    selected_ = i;
}

// Never the selected font: that is the one used last.
void RunFonts::DropLeastRecent()
{
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < made_.size(); ++i)
        if (made_[i].lastUse < made_[oldest].lastUse) oldest = i;
    surface_.DestroyFont(made_[oldest].font);
    made_.erase(made_.begin() + static_cast<std::ptrdiff_t>(oldest));
    if (selected_ != kNone && selected_ > oldest) --selected_;
}
