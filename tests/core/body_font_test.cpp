#include "wizard/body_font.h"

#include <gtest/gtest.h>

namespace {

TEST(BodyFontTest, LongBodiesAPixelSmallerOnTheirPages)
{
    // The headings' numbers are written out: a constant that named another
    // page would move the smaller body there unseen.
    struct Row {
        int heading;
        std::int32_t english, japanese;  // body heights, from 17 and 13
    };
    const Row rows[] = {
        {0, 17, 13},    // the built-in page has no heading
        {214, 17, 13},  // Welcome
        {215, 17, 13},  // Installing
        {216, 17, 13},  // Update
        {217, 16, 12},  // Sorry
        {218, 16, 12},  // Ready
    };
    LanguageChoice english;
    english.BodyFontHeight = 17;
    LanguageChoice japanese;
    japanese.BodyFontHeight = 13;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.heading);
        EXPECT_EQ(BodyFontHeightOn(english, row.heading), row.english);
        EXPECT_EQ(BodyFontHeightOn(japanese, row.heading), row.japanese);
    }
}

}  // namespace
