// The colours of the page's markup texts, the three step labels and the
// body, under the system's colour scheme. Colours are COLORREF values,
// 0x00BBGGRR.
#pragma once

#include <cstdint>

using PageColor = std::uint32_t;

constexpr PageColor RgbColor(unsigned r, unsigned g, unsigned b)
{
    return static_cast<PageColor>((r & 0xFFu) | (g & 0xFFu) << 8 | (b & 0xFFu) << 16);
}

// What the system says of its colours, read at each paint.
struct ColorScheme {
    bool highContrast = false;  // the user asked for High Contrast
    PageColor window = RgbColor(255, 255, 255);
    PageColor windowText = RgbColor(0, 0, 0);
    PageColor grayText = RgbColor(128, 128, 128);
};

struct PageTextColors {
    PageColor background;   // the texts' rectangles are filled with it
    PageColor body;         // the body's text
    PageColor currentStep;  // the label of the strip's current step
    PageColor otherStep;    // the labels of the other steps
};

// The page as drawn, white under the texts on the white panel of the
// artwork, black and grey text; under High Contrast the scheme's own
// window, window-text and grey-text colours (window text for the other
// steps where the scheme's grey is its window colour), so that no text
// stands in a colour the user did not choose.
PageTextColors ChoosePageTextColors(const ColorScheme& scheme);
