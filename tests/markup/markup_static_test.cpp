// The control shell: defaults, setters, the drawing cache, vertical centring
// and text state that lasts until the next text.

#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ColorValue g_window = 0xF0F0F0;
ColorValue g_windowText = 0x101010;

ColorValue TestSysColor(int index)
{
    return index == kColorWindow ? g_window : index == kColorWindowText ? g_windowText : 0x123456;
}

class MarkupStaticTest : public MarkupTest {
protected:
    void ExpectBaselines(const std::vector<int>& expected)
    {
        std::vector<int> actual;
        for (const DrawnText& t : surface.texts) actual.push_back(t.baseline);
        EXPECT_EQ(actual, expected);
    }

    static void SetUpTestSuite() { SetSysColorSource(TestSysColor); }
    static void TearDownTestSuite() { SetSysColorSource(nullptr); }
};

TEST_F(MarkupStaticTest, DefaultsComeFromTheSystemColours)
{
    RecordingWindow w;
    RecordingSurface s;
    RecordingLinkPlatform p;
    CMarkupStatic fresh(w, s, p);
    EXPECT_EQ(fresh.TextColor(), g_windowText);
    EXPECT_EQ(fresh.SetBkColor(ColorValue{0x00FF00}), g_window);
    EXPECT_EQ(fresh.SetBkColor(ColorValue{0x0000FF}), 0x00FF00u);
    EXPECT_TRUE(fresh.IsRecalcPending());
    EXPECT_EQ(fresh.TextState().m_nRuleWidth, 2);
}

TEST_F(MarkupStaticTest, ColourTextIsResolvedWhenSet)
{
    g_windowText = 0x202020;
    EXPECT_EQ(control.SetTextColor(L"WindowText"), 0x101010u);
    g_windowText = 0x101010;
    EXPECT_EQ(control.TextColor(), 0x202020u);  // fixed at the call
    control.SetBkColor(L"not a colour");
    EXPECT_EQ(control.BkColor(), 0u);
}

TEST_F(MarkupStaticTest, SetWindowTextPaintsBeforeReturningEvenForTheSameText)
{
    Show(L"Hello");
    EXPECT_EQ(window.repaints, 1);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.copiesToTarget, 1);
    const std::size_t fonts = surface.fontsMade.size();
    Show(L"Hello");
    EXPECT_GT(surface.fontsMade.size(), fonts);
    EXPECT_EQ(surface.cacheRebuilds, 2);
}

TEST_F(MarkupStaticTest, LaterPaintsCopyTheCacheAndLayNothingOut)
{
    Show(L"<a href=\"t\">link</a> and <b>more</b>");
    const auto fonts = surface.fontsMade.size();
    const int measures = surface.measureCalls;
    const auto rects = LinkRects(control);
    const auto texts = surface.texts.size();

    control.PaintTo(RecordingSurface::kPaintDc);
    control.PaintTo(RecordingSurface::kPaintDc);

    EXPECT_EQ(surface.fontsMade.size(), fonts);
    EXPECT_EQ(surface.measureCalls, measures);
    EXPECT_EQ(surface.cacheRebuilds, 1);
    EXPECT_EQ(surface.copiesToTarget, 3);
    EXPECT_EQ(surface.texts.size(), texts);
    EXPECT_EQ(LinkRects(control), rects);
}

TEST_F(MarkupStaticTest, SettersShowOnlyAtTheNextText)
{
    Show(L"x");
    control.SetTextColor(ColorValue{0x0000FF});
    control.SetBkColor(ColorValue{0x00FF00});
    control.SetLogFont(FontOfHeight(-20));
    control.PaintTo(RecordingSurface::kPaintDc);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].color, g_windowText);
    EXPECT_EQ(surface.texts[0].baseline, 10);

    Show(L"x");
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].color, 0x0000FFu);
    EXPECT_EQ(surface.texts[0].background, 0x00FF00u);
    EXPECT_EQ(surface.texts[0].baseline, 17);
    EXPECT_EQ(surface.fills.back(), 0x00FF00u);
}

TEST_F(MarkupStaticTest, VerticalCentringMovesTheBlockByHalfTheSpareHeight)
{
    struct Row {
        const char* name;
        int fontHeight;  // one line of this many pixels
        int offset;
    };
    const Row rows[] = {
        {"30 px in 100", -30, 35},
        {"31 px in 100 truncates", -31, 34},
        {"taller than the control moves up", -130, -15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        control.SetLogFont(FontOfHeight(row.fontHeight));
        control.SetVerticalCenter(false);
        Show(L"Centred");
        const int plain = -row.fontHeight - 3;  // one ascent down

        control.SetVerticalCenter(true);
        Show(L"Centred");
        EXPECT_EQ(control.YOffset(), row.offset);
        EXPECT_EQ(control.TextTop(), 0);
        EXPECT_EQ(control.TextBottom(), -row.fontHeight);
        if (row.offset >= 0) {
            ASSERT_EQ(surface.texts.size(), 1u);
            EXPECT_EQ(surface.texts[0].baseline, plain + row.offset);
        }
    }
}

TEST_F(MarkupStaticTest, MeasuringPassBoundsEveryLineAndDrawsNoText)
{
    control.SetVerticalCenter(true);
    Show(L"one\n<sup>two</sup>\nthree");
    // Lines at 10, 23 and 36; the superscript (top 8) stays inside, the
    // block is 0 to 39, so the offset is (100 - 39) / 2.
    EXPECT_EQ(control.TextTop(), 0);
    EXPECT_EQ(control.YOffset(), 30);
    EXPECT_EQ(surface.cacheRebuilds, 2);  // the measuring pass and the drawing pass
    ExpectBaselines({40, 53 - 5, 53, 66});  // "one ", "two", " ", "three", all from the drawing pass
}

TEST_F(MarkupStaticTest, NothingIsLaidOutForAnEmptyTextOrAHiddenControl)
{
    struct Row {
        const char* name;
        std::wstring text;
        bool visible;
        int copies;  // a hidden control is not repainted by SetWindowText
    };
    const Row rows[] = {{"empty text", L"", true, 1}, {"hidden control", L"text", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        surface.ResetCounters();
        window.visible = row.visible;
        Show(row.text);
        control.PaintTo(RecordingSurface::kPaintDc);
        EXPECT_EQ(surface.fills.size(), 1u);
        EXPECT_TRUE(surface.texts.empty());
        EXPECT_TRUE(surface.fontsMade.empty());
        EXPECT_EQ(surface.copiesToTarget, row.copies);  // the pass copies nothing; the next paint does
    }
}

TEST_F(MarkupStaticTest, PaintWithoutATargetDoesNothing)
{
    control.SetWindowText(L"x");
    surface.ResetCounters();
    control.ClearTextState();
    control.PaintTo(0);
    EXPECT_EQ(surface.cacheRebuilds + surface.copiesToTarget, 0);
    EXPECT_TRUE(control.IsRecalcPending());
}

// Formatting that is never closed, as in a catalogue body whose FONT and
// second B are left open: it stays in force to the end of the text and is
// gone with the next text.
TEST_F(MarkupStaticTest, NeverClosedFormattingLastsToTheEndOfTheText)
{
    window.client = {0, 0, 400, 200};
    Show(L"此电脑的 <b>Windows 7</b> 已内置该软件。<br><br><font color=\"#00AEEF\"><b>请在那台电脑上"
         L"安装此软件。<b>\n\n有关详细信息，请参阅<b>快速入门指南</b>。");
    ASSERT_GE(surface.texts.size(), 5u);
    bool afterFont = false;
    for (const DrawnText& t : surface.texts) {
        if (t.text.find(L"请在") != std::wstring::npos) afterFont = true;
        if (!afterFont) continue;
        SCOPED_TRACE(Narrow(t.text));
        EXPECT_EQ(t.font.lfWeight, 700);
        EXPECT_EQ(t.color, 0xEFAE00u);
    }
    EXPECT_TRUE(afterFont);
    EXPECT_EQ(surface.texts.back().text, L"。");
    EXPECT_EQ(control.TextState().m_nBold, 2);

    Show(L"plain");
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].font.lfWeight, 400);
    EXPECT_EQ(surface.texts[0].color, g_windowText);
}

TEST_F(MarkupStaticTest, OpenTagsCarryFromTheMeasuringPassIntoTheDrawingPass)
{
    control.SetVerticalCenter(true);
    Show(L"<b>a");
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].font.lfWeight, 700);
    EXPECT_EQ(control.TextState().m_nBold, 2);
}

TEST_F(MarkupStaticTest, RestoreDefaultsDropsLinksCommandsAndColours)
{
    control.SetAppCommands({{1, 2, 3, L"Close"}});
    control.SetTextColor(ColorValue{0x0000FF});
    Show(L"<a href=\"t\">x</a>");
    ASSERT_EQ(LinkRects(control).size(), 1u);
    control.RestoreDefaults();
    EXPECT_TRUE(LinkRects(control).empty());
    EXPECT_TRUE(LinkTargets(control).empty());
    EXPECT_EQ(control.TextColor(), g_windowText);
    platform.windows.insert(1);
    EXPECT_FALSE(control.RunAppCommand(L"Close"));
}

}  // namespace
