// Layout and drawing to the pixel on the recording surface: 7 px per
// character (8 bold), ascent 10, descent 3, so lines are 13 px apart and the
// first baseline is 10. The area is the client width less 2 for wrapping.

#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LayoutRow {
    const char* name;
    int width;  // client width
    std::wstring markup;
    std::vector<Line> lines;
    int height = 100;
};

const LayoutRow kLayoutRows[] = {
    {"short text on the first baseline", 200, L"Hello world", {{L"Hello world", 0, 10}}},
    // 13 + 1 + 13 + 1 = 28 characters = 196 px; too long from area width - 2.
    {"line fits below width less 2",
     199,
     L"aaaaaaaaaaaaa bbbbbbbbbbbbb c",
     {{L"aaaaaaaaaaaaa bbbbbbbbbbbbb ", 0, 10}, {L"c", 0, 23}}},
    {"trailing blank counts towards width",
     198,
     L"aaaaaaaaaaaaa bbbbbbbbbbbbb c",
     {{L"aaaaaaaaaaaaa ", 0, 10}, {L"bbbbbbbbbbbbb c", 0, 23}}},
    {"bold run then plain text on one baseline", 200, L"<b>Bold</b> text", {{L"Bold", 0, 10}, {L" text", 32, 10}}},
    {"line feed then tag starts at the left", 200, L"one\n<b>two</b>", {{L"one ", 0, 10}, {L"two", 0, 23}}},
    {"two line feeds leave one empty line", 200, L"a\n\nb", {{L"a ", 0, 10}, {L" ", 0, 23}, {L"b", 0, 36}}},
    {"CR LF breaks like LF", 200, L"a\r\nb", {{L"a ", 0, 10}, {L"b", 0, 23}}},
    {"leading blanks dropped at the left only", 200, L"  a<b> b</b>", {{L"a", 0, 10}, {L" b", 7, 10}}},
    {"word wider than the area stands alone", 50, L"abcdefghij k", {{L"abcdefghij ", 0, 10}, {L"k", 0, 23}}},
    {"word that does not fit after the pen moves down",
     50,
     L"<b>ab</b>cdefghij",
     {{L"ab", 0, 10}, {L"cdefghij", 0, 23}}},
    {"BR ends the line", 200, L"a<br>b", {{L"a", 0, 10}, {L" ", 7, 10}, {L"b", 0, 23}}},
    // Even a blank no longer fits after "abc": the line break ends that
    // line, and only that line.
    {"BR on a full line advances once", 30, L"abc<br>d", {{L"abc", 0, 10}, {L"d", 0, 23}}},
    {"line feed on a full line advances once", 30, L"<b>abc</b>\n\nd", {{L"abc", 0, 10}, {L" ", 0, 23}, {L"d", 0, 36}}},
    {"line feed ending a run on a full line", 30, L"<b>abc</b>\n<b>d</b>", {{L"abc", 0, 10}, {L"d", 0, 23}}},
    {"centred run on the client width", 200, L"<center>Hi</center>", {{L"Hi", 93, 10}}},
    {"centred run wider than the area starts left of the edge",
     50,
     L"<center>aaaa bbbb cccc</center>",
     {{L"aaaa ", -24, 10}, {L"bbbb ", -24, 23}, {L"cccc", -24, 36}}},
    // (200 - 16) / 2 = 92 for the bold run, plus the pen after the first run.
    {"second centred run adds the pen position",
     200,
     L"<center>ab<b>cd</b></center>",
     {{L"ab", 93, 10}, {L"cd", 199, 10}}},
    {"SUB half an ascent lower, SUP half higher",
     200,
     L"a<sub>b</sub>c<sup>d</sup>e",
     {{L"a", 0, 10}, {L"b", 7, 15}, {L"c", 14, 10}, {L"d", 21, 5}, {L"e", 28, 10}}},
    {"SUB and SUP together cancel", 200, L"<sub><sup>x", {{L"x", 0, 10}}},
    {"HR ends the line; text below moves by the rule",
     200,
     L"ab<hr>cd",
     {{L"ab", 0, 10}, {L" ", 14, 10}, {L"cd", 0, 25}}},
    {"HR then BR keeps the text off the rule", 200, L"<hr size=5><br>x", {{L" ", 0, 10}, {L" ", 0, 28}, {L"x", 0, 41}}},
    {"lines whose descent crosses the bottom are not drawn",
     200,
     L"1\n2\n3\n4\n5\n6\n7\n8",
     {{L"1 ", 0, 10}, {L"2 ", 0, 23}, {L"3 ", 0, 36}, {L"4 ", 0, 49}, {L"5 ", 0, 62}, {L"6 ", 0, 75}, {L"7 ", 0, 88}}},
    // Line 7 has its baseline at 88 and its descent down to 91.
    {"a line whose descent ends on the bottom edge is drawn",
     200,
     L"1\n2\n3\n4\n5\n6\n7\n8",
     {{L"1 ", 0, 10}, {L"2 ", 0, 23}, {L"3 ", 0, 36}, {L"4 ", 0, 49}, {L"5 ", 0, 62}, {L"6 ", 0, 75}, {L"7 ", 0, 88}},
     91},
    {"one pixel less and it is not",
     200,
     L"1\n2\n3\n4\n5\n6\n7\n8",
     {{L"1 ", 0, 10}, {L"2 ", 0, 23}, {L"3 ", 0, 36}, {L"4 ", 0, 49}, {L"5 ", 0, 62}, {L"6 ", 0, 75}},
     90},
};

class MarkupLayoutTest : public MarkupTest {};

TEST_F(MarkupLayoutTest, PlacesLinesToThePixel)
{
    for (const LayoutRow& row : kLayoutRows) {
        SCOPED_TRACE(row.name);
        window.client = {0, 0, row.width, row.height};
        Show(row.markup);
        ExpectLines(LinesOf(surface), row.lines);
        EXPECT_EQ(control.LastLayout().linesDrawn, static_cast<int>(row.lines.size()));
    }
}

TEST_F(MarkupLayoutTest, RunsGetTheirFontsAndColours)
{
    Show(L"a<b><i>b</i></b><font color=\"#00AEEF\" bgcolor=\"#FFFF00\">c</font>d");
    ASSERT_EQ(surface.texts.size(), 4u);
    EXPECT_EQ(surface.texts[0].font.lfWeight, 400);
    EXPECT_EQ(surface.texts[1].font.lfWeight, 700);
    EXPECT_EQ(surface.texts[1].font.lfItalic, 1);
    EXPECT_EQ(surface.texts[2].color, 0xEFAE00u);
    EXPECT_EQ(surface.texts[2].background, 0x00FFFFu);
    EXPECT_FALSE(surface.texts[2].transparent);
    EXPECT_EQ(surface.texts[3].color, control.TextColor());
    EXPECT_EQ(surface.texts[3].background, control.BkColor());
}

TEST_F(MarkupLayoutTest, EachStyleTagSetsItsOwnFontField)
{
    struct Row {
        const char* markup;
        int weight, italic, underline, strikeOut;
    };
    const Row rows[] = {
        {"<b>x", 700, 0, 0, 0},
        {"<i>x", 400, 1, 0, 0},
        {"<u>x", 400, 0, 1, 0},
        {"<strike>x", 400, 0, 0, 1},
        {"<u><strike><strike>x", 400, 0, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.markup);
        Show(std::wstring(row.markup, row.markup + std::char_traits<char>::length(row.markup)));
        ASSERT_EQ(surface.texts.size(), 1u);
        const LogFont& f = surface.texts[0].font;
        EXPECT_EQ(f.lfWeight, row.weight);
        EXPECT_EQ(f.lfItalic, row.italic);
        EXPECT_EQ(f.lfUnderline, row.underline);
        EXPECT_EQ(f.lfStrikeOut, row.strikeOut);
    }
}

// A new text starts from a clean text state: what the last text left open,
// and the width its last HR set, are gone.
TEST_F(MarkupLayoutTest, ANewTextForgetsTheStateTheLastOneLeft)
{
    Show(L"<b><i><u><strike><sub><center><hr size=7>x");
    ASSERT_EQ(surface.rules.size(), 1u);
    EXPECT_EQ(surface.rules[0].width, 7);
    Show(L"<hr>y");
    ASSERT_EQ(surface.rules.size(), 1u);
    EXPECT_EQ(surface.rules[0].width, 2);
    ExpectLines(LinesOf(surface), {{L" ", 0, 10}, {L"y", 0, 25}});
    const LogFont& f = surface.texts.back().font;
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_EQ(f.lfItalic + f.lfUnderline + f.lfStrikeOut, 0);
}

// The pen a rule reaches the surface with: the layout keeps its own
// arithmetic, but a pen far taller than the client is cut down to one just
// taller, and a rule that no longer reaches the client is not drawn.
TEST_F(MarkupLayoutTest, RulePensFitTheClient)
{
    struct Row {
        const char* name;
        std::wstring markup;
        std::vector<DrawnRule> rules;  // width, colour, x1, y, x2
        int baseline;                  // where the layout ends
    };
    const int kIntMax = 2147483647;
    const Row rows[] = {
        {"a rule as tall as the client is drawn as asked", L"a<hr size=100>b", {{100, 0, 0, 23, 200}}, 123},
        // 3000000 high at 23: 1499974 rows come off above and 1499920 below,
        // leaving -3..103.
        {"a huge rule becomes one just taller than the client",
         L"a<hr size=3000000>b",
         {{106, 0, 0, 50, 200}},
         3000023},
        {"a negative one keeps its sign", L"a<hr size=-3000000>b", {{-106, 0, 0, 50, 200}}, -2999977},
        {"the largest one", L"<hr size=2147483647>", {{105, 0, 0, 50, 200}}, kIntMax},
        // The first rule moves everything below the client; the second, 500
        // high as well, lies below it and is not drawn.
        {"a rule below the client is not drawn", L"<hr size=500><hr>b", {{106, 0, 0, 50, 200}}, 1036},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Show(row.markup);
        ASSERT_EQ(surface.rules.size(), row.rules.size());
        for (std::size_t i = 0; i < row.rules.size(); ++i) {
            EXPECT_EQ(surface.rules[i].width, row.rules[i].width);
            EXPECT_EQ(surface.rules[i].y, row.rules[i].y);
            EXPECT_EQ(surface.rules[i].x1, row.rules[i].x1);
            EXPECT_EQ(surface.rules[i].x2, row.rules[i].x2);
        }
        EXPECT_EQ(control.BaselineY(), row.baseline);
    }
}

TEST_F(MarkupLayoutTest, EndFontAfterSizeMovesTheBaselineByTheLastDescent)
{
    control.SetLogFont(FontOfHeight(-13));
    Show(L"<font size=\"2\">a</font>b");
    ExpectLines(LinesOf(surface), {{L"a", 0, 10}, {L"b", 7, 13}});
    EXPECT_EQ(surface.texts[0].font.lfHeight, -15);
}

TEST_F(MarkupLayoutTest, RuleSpansTheClientInTheTextColour)
{
    control.SetMargins(5, 7);
    Show(L"<font color=\"red\">ab<hr></font><hr size=4>");
    ASSERT_EQ(surface.rules.size(), 2u);
    const DrawnRule& r = surface.rules[0];
    EXPECT_EQ(r.width, 2);
    EXPECT_EQ(r.color, 0x0000FFu);
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.x2, 200);
    EXPECT_EQ(r.y, 23);
    EXPECT_EQ(surface.rules[1].width, 4);
    EXPECT_EQ(surface.rules[1].y, 25 + 13);
    EXPECT_EQ(control.TextState().m_nPendingRules, 0);
}

TEST_F(MarkupLayoutTest, RuleWithoutAPenStillMovesTheText)
{
    surface.failPens = true;
    Show(L"<hr>x");
    EXPECT_TRUE(surface.rules.empty());
    ExpectLines(LinesOf(surface), {{L" ", 0, 10}, {L"x", 0, 25}});
}

// The fonts stay with the control for its next layouts, the last one used
// selected in the cache; the rig checks that they go with the control.
TEST_F(MarkupLayoutTest, RunsOfOneLookShareAFontKeptForTheNextLayout)
{
    Show(L"a<b>b</b>c");
    EXPECT_EQ(surface.fontsMade.size(), 2u);  // the base font, which "a" and "c" share, and bold
    EXPECT_EQ(surface.liveFonts, 2);
    EXPECT_EQ(surface.SelectedLogFont().lfWeight, kFontWeightNormal);  // c's
    EXPECT_TRUE(surface.baselineAligned);

    Show(L"<b>x</b>y<i>z</i>");
    ASSERT_EQ(surface.fontsMade.size(), 3u);  // only the italic one is new
    EXPECT_EQ(surface.fontsMade[2].lfItalic, 1);
    EXPECT_EQ(surface.SelectedLogFont().lfItalic, 1);  // z's
    ExpectLines(LinesOf(surface), {{L"x", 0, 10}, {L"y", 8, 10}, {L"z", 15, 10}});
    EXPECT_EQ(surface.texts[0].font.lfWeight, kFontWeightBold);
    EXPECT_EQ(surface.texts[1].font.lfWeight, kFontWeightNormal);
}

// A new cache holds its own font, whatever the last layout left selected
// in the old one: the runs are drawn in theirs all the same.
TEST_F(MarkupLayoutTest, ANewCacheGetsTheRunFontsSelectedAgain)
{
    Show(L"a<b>b</b>c");  // leaves the base font selected
    window.client.right = 150;
    Show(L"d<b>e</b>");
    EXPECT_EQ(surface.cachesMade, 2);
    EXPECT_EQ(surface.fontsMade.size(), 2u);
    ASSERT_EQ(surface.texts.size(), 2u);
    EXPECT_EQ(std::wstring(surface.texts[0].font.lfFaceName), L"Arial");
    EXPECT_EQ(surface.texts[0].font.lfWeight, kFontWeightNormal);
    EXPECT_EQ(surface.texts[1].font.lfWeight, kFontWeightBold);
}

TEST_F(MarkupLayoutTest, RunsAreDrawnInTheCacheFontWhenNoFontCanBeMade)
{
    surface.failFonts = true;
    Show(L"a<b>b</b>");
    ExpectLines(LinesOf(surface), {{L"a", 0, 10}, {L"b", 7, 10}});
    EXPECT_EQ(surface.selectedFont, RecordingSurface::kCacheFont);
}

TEST_F(MarkupLayoutTest, TextBelowTheAreaIsSkippedButTheScanGoesOn)
{
    window.client = {0, 0, 200, 30};
    Show(L"1\n2\n3<b>4</b><a href=\"t\">5</a>");
    ExpectLines(LinesOf(surface), {{L"1 ", 0, 10}, {L"2 ", 0, 23}});
    EXPECT_EQ(LinkTargets(control), std::vector<std::wstring>{L"t"});
    EXPECT_EQ(control.TextState().m_nBold, 0);
}

TEST_F(MarkupLayoutTest, LinkRecordsEncloseTheirRuns)
{
    Show(L"go <a href=\"http://x/\">here</a> <a href=\"t\">a<b>b</b></a>");
    ASSERT_EQ(LinkRects(control).size(), 3u);
    EXPECT_EQ(LinkTargets(control), (std::vector<std::wstring>{L"http://x/", L"t", L"t"}));
    EXPECT_EQ(LinkRects(control)[0], (PixelRect{21, 0, 49, 13}));
    EXPECT_EQ(LinkRects(control)[1], (PixelRect{56, 0, 63, 13}));
    EXPECT_EQ(LinkRects(control)[2], (PixelRect{63, 0, 71, 13}));
    EXPECT_TRUE(window.tools.empty());
}

TEST_F(MarkupLayoutTest, WrappedLinkRunSpansItsOneLineWidthEndingAtThePen)
{
    window.client = {0, 0, 50, 100};
    Show(L"<a href=\"t\">aaaa bbbb</a>");
    ExpectLines(LinesOf(surface), {{L"aaaa ", 0, 10}, {L"bbbb", 0, 23}});
    EXPECT_EQ(LinkRects(control).at(0), (PixelRect{28 - 63, 13, 28, 26}));
}

TEST_F(MarkupLayoutTest, ToolTipsOnlyForDocumentTargetsAndOnlyWhenEnabled)
{
    control.EnableToolTips(true);
    Show(L"<a href=\"http://a/\">a</a><a href=\"app:Close\">b</a><a href=\"\"APP:x\"\">c</a><a href=\"d\">d</a>");
    ASSERT_EQ(window.tools.size(), 2u);
    EXPECT_EQ(window.tools[0].id, 1u);
    EXPECT_EQ(window.tools[0].text, L"http://a/");
    EXPECT_EQ(window.tools[0].rect, LinkRects(control)[0]);
    EXPECT_EQ(window.tools[1].id, 2u);
    EXPECT_EQ(window.tools[1].text, L"d");

    Show(L"no links");  // the next layout removes the old tools
    EXPECT_TRUE(window.tools.empty());
    EXPECT_TRUE(LinkRects(control).empty());
}

TEST_F(MarkupLayoutTest, TransparentControlKeepsWhatLiesUnderIt)
{
    window.transparentStyle = true;
    Show(L"x");
    EXPECT_TRUE(surface.fills.empty());
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_TRUE(surface.texts[0].transparent);
}

TEST(MarkupBaseFont, FallsBackFromOwnerToControlToTargetToSystemFont)
{
    struct Row {
        const char* name;
        bool owner, control, target;
        int height;
    };
    const Row rows[] = {
        {"owner's font", true, true, true, -11},
        {"control font", false, true, true, -12},
        {"target DC font", false, false, true, -14},
        {"stock system font", false, false, false, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingWindow window;
        RecordingSurface surface;
        RecordingLinkPlatform platform;
        CMarkupStatic control(window, surface, platform);
        window.repaintControl = &control;
        if (row.owner) control.SetLogFont(FontOfHeight(-11));
        if (row.control) window.controlFont = FontOfHeight(-12);
        if (row.target) surface.targetFont = FontOfHeight(-14);
        control.SetWindowText(L"x");
        ASSERT_FALSE(surface.fontsMade.empty());
        EXPECT_EQ(surface.fontsMade[0].lfHeight, row.height);
        EXPECT_EQ(surface.fontsMade[0].lfWeight, 400);  // whatever weight the base had
    }
}

TEST(FontWeightTest, WeightsAreWindowsOwn)
{
    // The rows name weights by the program's constants; these are Windows'
    // FW_NORMAL and FW_BOLD, so a wrong constant cannot pass with them.
    EXPECT_EQ(kFontWeightNormal, 400);
    EXPECT_EQ(kFontWeightBold, 700);
}

}  // namespace
