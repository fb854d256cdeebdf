// What laying out and painting ask of the surface: fonts made, extents
// measured, layout passes and caches made, for the texts and paints where
// that work outgrew what is drawn. The drawing itself is pinned by the
// layout tables; these rows pin the work behind it.
//
// Recording surface: 7 px per character (8 bold); a font of height h has a
// line of |h| px with descent 3; lfHeight 0 gives ascent 10, descent 3.

#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

std::wstring Repeat(const std::wstring& s, std::size_t atLeast)
{
    std::wstring out;
    while (out.size() < atLeast) out += s;
    return out;
}

// The welcome page's English body, and the same without its tags.
const std::wstring kBody =
    L"This program will prepare your computer by installing the <b>Microsoft Windows Easy Transfer</b> "
    L"software on PCs running <b>Windows XP</b> or <b>Windows Vista&reg;</b>, enabling them to transfer files, "
    L"settings and user account information to a PC running the <b>Windows 7</b> operating system.\n\n\n"
    L"Please click \x201CNext\x201D to begin installation, or \x201C"
    L"Cancel\x201D to exit";
const std::wstring kPlainBody =
    L"This program will prepare your computer by installing the Microsoft Windows Easy Transfer software on "
    L"PCs running Windows XP or Windows Vista\x00AE, enabling them to transfer files, settings and user "
    L"account information to a PC running the Windows 7 operating system.\n\n\nPlease click \x201CNext\x201D "
    L"to begin installation, or \x201C"
    L"Cancel\x201D to exit";

struct Work {
    int fontsMade;
    int measures;
    int layouts;
    int cachesMade;
    int copies;  // of the cache to the screen
    int linesDrawn;
};

struct WorkRow {
    const char* name;
    std::function<void(MarkupRig&)> paint;
    Work work;
};

// The body's box and font size.
void BodyBox(MarkupRig& r)
{
    r.window.client = {0, 0, 393, 169};
    r.control.SetLogFont(FontOfHeight(-15));
}

const WorkRow kWorkRows[] = {
    // One font for the plain runs and one for the bold ones, not one per run.
    // "cd" and the "ab" after it are one word written across a tag, so each
    // plain run on a drawn line also measures the bold "ab" it runs on into,
    // and the lines break only at the blanks.
    {"10,000 bold and plain runs",
     [](MarkupRig& r) { r.Show(Repeat(L"<b>ab</b> cd", 10000 * 12)); },
     {2, 119, 1, 1, 1, 76}},
    // One run: one measurement for each of the 11 lines drawn, which also
    // answers for the words tried after it, and none for the first line
    // that is not drawn, read only to its first word, which the line above
    // measured; the rest of the 16 KB is never measured.
    {"16 KB of plain text in the body's box",
     [](MarkupRig& r) {
         BodyBox(r);
         r.Show(Repeat(kPlainBody + L"\n", 16 * 1024));
     },
     {1, 11, 1, 1, 1, 11}},
    // Runs wholly below the bottom cost no measurement at all. Of the
    // measurements, one is of the ", " that runs on from "Vista&reg;",
    // which must fit after it.
    {"16 KB of marked-up text in the body's box",
     [](MarkupRig& r) {
         BodyBox(r);
         r.Show(Repeat(kBody + L"\n", 16 * 1024));
     },
     {2, 20, 1, 1, 1, 19}},
    {"the body",
     [](MarkupRig& r) {
         BodyBox(r);
         r.Show(kBody);
     },
     {2, 18, 1, 1, 1, 18}},
    // A measuring pass and a drawing pass on one cache and one font; only
    // the drawing pass draws, and copies to the screen. Each pass measures
    // the run once.
    {"a centred label",
     [](MarkupRig& r) {
         r.window.client = {0, 0, 148, 50};
         r.control.SetVerticalCenter(true);
         r.Show(L"Prepare this PC");
     },
     {1, 2, 2, 1, 1, 1}},
    // A line far longer than the measurements read ahead: each new one
    // reads twice as far as the line has come, so the measurements grow
    // with the logarithm of the line, not with its words (7 for it). The
    // line below the bottom is read only to its first word (1 more).
    {"a line of 3,000 short words",
     [](MarkupRig& r) {
         r.window.client = {0, 0, 30000, 14};
         std::wstring text;
         for (int i = 0; i < 3000; ++i) text += std::to_wstring(i % 100) + L" ";
         r.Show(text);
     },
     {1, 8, 1, 1, 1, 1}},
    // The wizard's paint hands every label its text again.
    {"a centred label handed its text again",
     [](MarkupRig& r) {
         r.window.client = {0, 0, 148, 50};
         r.control.SetVerticalCenter(true);
         r.Show(L"Prepare this PC");
         r.surface.ResetCounters();
         r.Show(L"Prepare this PC");
     },
     {0, 0, 0, 0, 1, 0}},
    {"the body handed its text again",
     [](MarkupRig& r) {
         BodyBox(r);
         r.Show(kBody);
         r.surface.ResetCounters();
         r.Show(kBody);
     },
     {0, 0, 0, 0, 1, 0}},
    // and the font.
    {"a new text in the same box keeps the cache",
     [](MarkupRig& r) {
         r.Show(L"one");
         r.Show(L"two");
     },
     {1, 2, 2, 1, 2, 2}},
    {"a box of another size gets a new cache, not a new font",
     [](MarkupRig& r) {
         r.Show(L"one");
         r.window.client.right = 150;
         r.Show(L"one");
     },
     {1, 2, 2, 2, 2, 2}},
};

class MarkupLayoutWorkTest : public ::testing::TestWithParam<WorkRow> {};

TEST_P(MarkupLayoutWorkTest, AsksTheSurfaceForNoMoreThanItDraws)
{
    const WorkRow& row = GetParam();
    MarkupRig rig;
    row.paint(rig);
    const RecordingSurface& s = rig.surface;
    EXPECT_EQ(static_cast<int>(s.fontsMade.size()), row.work.fontsMade);
    EXPECT_EQ(s.measureCalls, row.work.measures);
    EXPECT_EQ(s.layouts, row.work.layouts);
    EXPECT_EQ(s.cachesMade, row.work.cachesMade);
    EXPECT_EQ(s.copiesToTarget, row.work.copies);
    EXPECT_EQ(s.textOutCalls, row.work.linesDrawn);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkupLayoutWorkTest, ::testing::ValuesIn(kWorkRows), RowName<WorkRow>);

// Fonts are shared by description, but no more than 16 are
// alive at once: a text of many sizes in turn makes them again rather than
// hold them all, and every run is still drawn in its own.
TEST(MarkupLayoutFonts, ManyDescriptionsInTurnKeepSixteenAtMost)
{
    MarkupRig rig;
    rig.window.client = {0, 0, 20000, 1000};
    std::wstring text;
    for (int round = 0; round < 2; ++round) {
        for (int size = 1; size <= 20; ++size) text += L"<font size=\"" + std::to_wstring(size) + L"\">x</font>";
    }
    rig.Show(text);
    const RecordingSurface& s = rig.surface;
    EXPECT_EQ(s.mostLiveFonts, 16);
    EXPECT_EQ(s.liveFonts, 16);  // kept for the next layout
    ASSERT_EQ(s.texts.size(), 40u);
    for (std::size_t i = 0; i < s.texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.texts[i].font.lfHeight, -static_cast<int>(i % 20 + 1));
    }
}

// Past the bottom the text is not measured any further, but a link's record
// needs where its run ends: a link run that crosses the bottom is measured
// to its end, and one wholly below it ends at the left edge, as ever.
TEST(MarkupLayoutPastTheBottom, LinkRecordsAreWhatTheyWere)
{
    MarkupRig rig;
    rig.window.client = {0, 0, 200, 30};
    rig.Show(L"1\n<a href=\"t\">aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk</a><a href=\"u\">ab</a>");
    ExpectLines(LinesOf(rig.surface), {{L"1 ", 0, 10}, {L"aaaa bbbb cccc dddd eeee ", 0, 23}});
    // Lines of five, five and one word, the last two below the bottom; the
    // pen after "kkkk" is 28.
    EXPECT_EQ(LinkRects(rig.control), (std::vector<PixelRect>{{28 - 54 * 7, 20, 28, 33}, {-14, 20, 0, 33}}));
    EXPECT_EQ(LinkTargets(rig.control), (std::vector<std::wstring>{L"t", L"u"}));
}

}  // namespace
