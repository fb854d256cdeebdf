// The control shell: defaults, setters, the drawing cache, vertical centring
// and text state that lasts until the next text.

#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <functional>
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
    EXPECT_EQ(window.repaints, 2);
    EXPECT_EQ(surface.copiesToTarget, 2);
    // The picture in the cache is that text already: copied, not laid out.
    EXPECT_EQ(surface.fontsMade.size(), fonts);
    EXPECT_EQ(surface.layouts, 1);
    EXPECT_EQ(surface.cachesMade, 1);
    EXPECT_FALSE(control.IsRecalcPending());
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
    EXPECT_EQ(surface.cachesMade, 1);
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
    EXPECT_EQ(surface.layouts, 2);          // the measuring pass and the drawing pass
    EXPECT_EQ(surface.cachesMade, 1);       // the measuring pass makes none of its own
    EXPECT_EQ(surface.copiesToTarget, 1);   // nor copies anything to the screen
    ExpectBaselines({40, 53 - 5, 53, 66});  // "one ", "two", " ", "three", all from the drawing pass
}

// Were the measuring pass to put its picture on the screen, a transparent
// control's drawing pass would take that as its background: with the rules
// in it where the text stands before centring, away from the drawn ones. The
// measuring pass draws no rule and copies nothing, so the background is the
// screen as it was.
TEST_F(MarkupStaticTest, MeasuringPassLeavesTheScreenAsItWas)
{
    window.transparentStyle = true;
    control.SetVerticalCenter(true);
    Show(L"a<hr>b");
    EXPECT_EQ(surface.layouts, 2);
    EXPECT_EQ(surface.ruleCalls, 1);
    EXPECT_EQ(surface.targetCopies, 1);
    EXPECT_EQ(surface.copiesToTarget, 1);
    ASSERT_EQ(surface.rules.size(), 1u);
    EXPECT_EQ(surface.rules[0].y, 23 + control.YOffset());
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
    EXPECT_EQ(surface.cachesMade + surface.copiesToTarget, 0);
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

// ---- A text handed over again -------------------------------------------------

void ExpectSameTextState(const MarkupTextState& a, const MarkupTextState& b)
{
    EXPECT_EQ(a.m_nUnderline, b.m_nUnderline);
    EXPECT_EQ(a.m_nBold, b.m_nBold);
    EXPECT_EQ(a.m_nItalic, b.m_nItalic);
    EXPECT_EQ(a.m_nCenter, b.m_nCenter);
    EXPECT_EQ(a.m_nStrikeOut, b.m_nStrikeOut);
    EXPECT_EQ(a.m_nSubscript, b.m_nSubscript);
    EXPECT_EQ(a.m_nSuperscript, b.m_nSuperscript);
    EXPECT_EQ(a.m_nPendingRules, b.m_nPendingRules);
    EXPECT_EQ(a.m_bLineBreakRun, b.m_bLineBreakRun);
    EXPECT_EQ(a.m_bInLink, b.m_bInLink);
    EXPECT_EQ(a.m_nRuleWidth, b.m_nRuleWidth);
}

// Two controls take the same calls; one may copy its cache, the other may
// never reuse one and lays out every time. Whatever the first copies, it
// must then report and show what the second laid out.
TEST_F(MarkupStaticTest, ATextCopiedFromTheCacheReportsWhatALayoutWould)
{
    struct Row {
        const char* name;
        std::wstring text;
        bool centred;
        int height;  // of the client
    };
    const Row rows[] = {
        {"plain text", L"Hello world", false, 100},
        {"links and runs", L"go <a href=\"t\">here</a> and <b>there</b> <a href=\"u\">a<i>b</i></a>", false, 100},
        {"rules", L"a<hr>b<hr size=4>c", false, 100},
        {"taller than the control", L"1\n2\n3\n4\n5\n6\n7\n8\n9 <a href=\"t\">ten</a>", false, 50},
        {"centred label", L"Prepare<br>this PC", true, 50},
        {"centred and taller than the control", L"1\n2\n3\n4\n5\n6", true, 40},
        {"open tags carried from pass to pass", L"<b><sub>a<u>b", true, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MarkupRig copying, laying;
        laying.surface.cacheNeverFits = true;
        for (MarkupRig* rig : {&copying, &laying}) {
            rig->window.client = {0, 0, 200, row.height};
            rig->control.EnableToolTips(true);
            rig->control.SetVerticalCenter(row.centred);
            rig->Show(row.text);
            rig->Show(row.text);
            // A paint from the cache in between, which leaves other figures
            // behind with centring on.
            rig->control.PaintTo(RecordingSurface::kPaintDc);
            rig->Show(row.text);
        }
        EXPECT_EQ(copying.surface.layouts, row.centred ? 2 : 1);
        EXPECT_EQ(laying.surface.layouts, 3 * copying.surface.layouts);
        EXPECT_EQ(copying.surface.copiesToTarget, laying.surface.copiesToTarget);
        EXPECT_FALSE(copying.control.IsRecalcPending());

        EXPECT_EQ(copying.control.TextTop(), laying.control.TextTop());
        EXPECT_EQ(copying.control.TextBottom(), laying.control.TextBottom());
        EXPECT_EQ(copying.control.YOffset(), laying.control.YOffset());
        EXPECT_EQ(copying.control.BaselineY(), laying.control.BaselineY());
        EXPECT_EQ(copying.control.LastLayout().linesDrawn, laying.control.LastLayout().linesDrawn);
        EXPECT_EQ(copying.control.LastLayout().textTop, laying.control.LastLayout().textTop);
        EXPECT_EQ(copying.control.LastLayout().textBottom, laying.control.LastLayout().textBottom);
        ExpectSameTextState(copying.control.TextState(), laying.control.TextState());
        EXPECT_EQ(LinkRects(copying.control), LinkRects(laying.control));
        EXPECT_EQ(LinkTargets(copying.control), LinkTargets(laying.control));
        ASSERT_EQ(copying.window.tools.size(), laying.window.tools.size());
        for (std::size_t i = 0; i < copying.window.tools.size(); ++i) {
            EXPECT_EQ(copying.window.tools[i].id, laying.window.tools[i].id);
            EXPECT_EQ(copying.window.tools[i].rect, laying.window.tools[i].rect);
        }
        ExpectLines(LinesOf(copying.surface), LinesOf(laying.surface));
    }
}

// Whatever the picture was drawn from, changed, makes the next paint lay the
// text out again; so do a transparent control, whose picture holds what lay
// under it, and a text that names a system colour, which may have changed.
TEST_F(MarkupStaticTest, ATextIsLaidOutAgainWhenAnythingItIsDrawnFromChanged)
{
    using Step = std::function<void(MarkupRig&)>;
    const Step none = [](MarkupRig&) {};
    const std::wstring text = L"Some <b>text</b>";
    const std::wstring named = L"Some <font color=\"WindowText\">text</font>";
    struct Row {
        const char* name;
        Step setUp;   // before the first text
        Step change;  // between it and the second
        std::wstring first, second;
        bool laysOut;
        bool ownerFont = true;
    };
    const std::vector<Row> rows = {
        {"nothing", none, none, text, text, false},
        {"the text", none, none, text, text + L".", true},
        {"the owner's font", none, [](MarkupRig& r) { r.control.SetLogFont(FontOfHeight(-20)); }, text, text, true},
        {"the text colour", none, [](MarkupRig& r) { r.control.SetTextColor(ColorValue{0x0000FF}); }, text, text, true},
        {"the background colour", none, [](MarkupRig& r) { r.control.SetBkColor(ColorValue{0x00FF00}); }, text, text,
         true},
        {"the size", none, [](MarkupRig& r) { r.window.client.bottom = 90; }, text, text, true},
        {"the centring", none, [](MarkupRig& r) { r.control.SetVerticalCenter(true); }, text, text, true},
        {"the margins", none, [](MarkupRig& r) { r.control.SetMargins(0, 5); }, text, text, true},
        {"the tooltips", none, [](MarkupRig& r) { r.control.EnableToolTips(true); }, text, text, true},
        {"the transparent style", none, [](MarkupRig& r) { r.window.transparentStyle = true; }, text, text, true},
        {"defaults restored", none, [](MarkupRig& r) { r.control.RestoreDefaults(); }, text, text, true},
        // Printed while hidden: a layout that only fills the cache.
        {"hidden, printed and shown again", none,
         [](MarkupRig& r) {
             r.window.visible = false;
             r.control.ClearTextState();
             r.control.PaintTo(RecordingSurface::kPaintDc);
             r.window.visible = true;
         },
         text, text, true},
        {"the window's font", [](MarkupRig& r) { r.window.controlFont = FontOfHeight(-12); },
         [](MarkupRig& r) { r.window.controlFont = FontOfHeight(-14); }, text, text, true, false},
        {"nothing, in the window's font", [](MarkupRig& r) { r.window.controlFont = FontOfHeight(-12); }, none, text,
         text, false, false},
        {"the target's font", [](MarkupRig& r) { r.surface.targetFont = FontOfHeight(-12); },
         [](MarkupRig& r) { r.surface.targetFont = FontOfHeight(-14); }, text, text, true, false},
        {"nothing, but transparent", [](MarkupRig& r) { r.window.transparentStyle = true; }, none, text, text, true},
        {"nothing, but a system colour named", none, none, named, named, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MarkupRig rig(row.ownerFont);
        row.setUp(rig);
        rig.Show(row.first);
        row.change(rig);
        const int layouts = rig.surface.layouts;
        const int copies = rig.surface.copiesToTarget;
        rig.Show(row.second);
        EXPECT_EQ(rig.surface.layouts > layouts, row.laysOut);
        EXPECT_EQ(rig.surface.copiesToTarget, copies + 1);  // on the screen either way
    }
}

}  // namespace
