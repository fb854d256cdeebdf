#include "wizard/page_colors.h"

namespace {

// The white panel of the background artwork, under all four texts.
constexpr PageColor kArtworkWhite = RgbColor(255, 255, 255);
constexpr PageColor kBlack = RgbColor(0, 0, 0);
constexpr PageColor kOtherStepGrey = RgbColor(188, 189, 192);

}  // namespace

PageTextColors ChoosePageTextColors(const ColorScheme& scheme)
{
    // Any other window colour is the user's taste, not a need: the texts
    // keep the artwork's white, on which their black and grey were chosen.
    if (!scheme.highContrast) return {kArtworkWhite, kBlack, kBlack, kOtherStepGrey, kAccentColor, false};
    const PageColor other = scheme.grayText != scheme.window ? scheme.grayText : scheme.windowText;
    return {scheme.window, scheme.windowText, scheme.windowText, other, scheme.windowText, true};
}
