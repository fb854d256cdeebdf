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
    PageColor line;         // the heading and the status line, painted by the page
    bool lineFilled;        // their place filled with background first; else on the artwork
};

// The accent of the artwork, in which the heading and the status line
// stand on its white panel and grey band.
constexpr PageColor kAccentColor = RgbColor(0, 174, 239);

// The page as drawn, white under the texts on the white panel of the
// artwork, black and grey text, the heading and status line in the accent
// colour straight on the artwork; under High Contrast the scheme's own
// window, window-text and grey-text colours (window text for the other
// steps where the scheme's grey is its window colour), the heading and the
// status line too, in window text on the window colour, so that no text
// stands in a colour the user did not choose or on one it was not chosen
// for (the accent has about 2.5:1 against the white panel).
PageTextColors ChoosePageTextColors(const ColorScheme& scheme);
