#include "wizard/page_colors.h"

#include <gtest/gtest.h>

namespace {

constexpr PageColor kWhite = RgbColor(255, 255, 255);
constexpr PageColor kBlack = RgbColor(0, 0, 0);
constexpr PageColor kGrey = RgbColor(188, 189, 192);
constexpr PageColor kAccent = RgbColor(0, 174, 239);

ColorScheme Scheme(bool highContrast, PageColor window, PageColor windowText, PageColor grayText)
{
    ColorScheme scheme;
    scheme.highContrast = highContrast;
    scheme.window = window;
    scheme.windowText = windowText;
    scheme.grayText = grayText;
    return scheme;
}

TEST(PageTextColorsTest, ArtworkColoursUnlessHighContrast)
{
    struct Row {
        const char* name;
        ColorScheme scheme;
        // background, body, current step, other steps, heading and status
        // line, whether those two are filled with the background
        PageTextColors colors;
    };
    const Row rows[] = {
        // The default scheme: the page exactly as drawn before there was a rule.
        {"Default",
         Scheme(false, kWhite, kBlack, RgbColor(128, 128, 128)),
         {kWhite, kBlack, kBlack, kGrey, kAccent, false}},
        // A dark window colour chosen for taste keeps the artwork's white
        // under black text, not black text on black.
        {"DarkSchemeWithoutHighContrast",
         Scheme(false, kBlack, kWhite, RgbColor(128, 128, 128)),
         {kWhite, kBlack, kBlack, kGrey, kAccent, false}},
        {"HighContrastBlack",
         Scheme(true, kBlack, kWhite, RgbColor(0, 255, 0)),
         {kBlack, kWhite, kWhite, RgbColor(0, 255, 0), kWhite, true}},
        {"HighContrastWhite",
         Scheme(true, kWhite, kBlack, RgbColor(96, 0, 0)),
         {kWhite, kBlack, kBlack, RgbColor(96, 0, 0), kBlack, true}},
        // A scheme whose grey is its window colour would hide the other steps.
        {"HighContrastGreyOnItself",
         Scheme(true, kBlack, RgbColor(255, 255, 0), kBlack),
         {kBlack, RgbColor(255, 255, 0), RgbColor(255, 255, 0), RgbColor(255, 255, 0), RgbColor(255, 255, 0), true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PageTextColors colors = ChoosePageTextColors(row.scheme);
        EXPECT_EQ(colors.background, row.colors.background);
        EXPECT_EQ(colors.body, row.colors.body);
        EXPECT_EQ(colors.currentStep, row.colors.currentStep);
        EXPECT_EQ(colors.otherStep, row.colors.otherStep);
        EXPECT_EQ(colors.line, row.colors.line);
        EXPECT_EQ(colors.lineFilled, row.colors.lineFilled);
    }
}

}  // namespace
