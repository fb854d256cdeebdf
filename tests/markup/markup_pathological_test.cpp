// Hostile markup: huge counts of unclosed tags, a 1 MB word, thousands of
// rules, lone '<', tags cut off before their '>' and entity marks with
// nothing valid after them. Each row lays the text out once on the 200 x 100
// recording surface (ascent 10, descent 3, 7 px per character, 8 bold) and
// says what must hold afterwards. Speed is the benchmark's business; here the
// test's timeout is the only bound.
//
// After every row: every font made was deleted and the cache DC holds its own
// font again, no rule is left pending, and (unless the row moves the area
// with rules) no text reaches below the client rectangle.

#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr ColorValue kRed = 0x0000FF;
constexpr int kDescent = 3;

std::wstring Repeat(const std::wstring& s, int times)
{
    std::wstring out;
    out.reserve(s.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// The text a row lays out, made when the row runs: the largest are
// megabytes, and every process of this test binary (one a test under CTest)
// would otherwise build all of them as it starts.
struct RowText {
    RowText(const wchar_t* literal) : make([text = std::wstring(literal)] { return text; }) {}
    template <typename Make, typename = decltype(std::wstring(std::declval<Make>()()))>
    RowText(Make maker) : make(std::move(maker))
    {}
    std::function<std::wstring()> make;
};

struct PathologicalRow {
    std::string name;
    RowText markup;
    bool rulesMoveArea = false;  // HR moves the area's bottom down with the text
    std::function<void(const CMarkupStatic&, const RecordingSurface&)> check;
};

// Test names and failure output show the row's name, not its bytes.
void PrintTo(const PathologicalRow& row, std::ostream* os)
{
    *os << row.name;
}

std::vector<std::wstring> TextsOf(const RecordingSurface& s)
{
    std::vector<std::wstring> out;
    for (const DrawnText& t : s.texts) out.push_back(t.text);
    return out;
}

// A tag without its '>' is not applied; the rest of the text is drawn as it
// is written, in the colours and weight in force before it.
void ExpectDrawnAsWritten(const RecordingSurface& s, const std::wstring& firstWord)
{
    ASSERT_FALSE(s.texts.empty());
    EXPECT_EQ(s.texts.front().text.substr(0, firstWord.size()), firstWord);
    for (const DrawnText& t : s.texts) {
        EXPECT_EQ(t.color, 0u) << Narrow(t.text);
        EXPECT_EQ(t.font.lfWeight, kFontWeightNormal) << Narrow(t.text);
    }
}

std::vector<PathologicalRow> Rows()
{
    std::vector<PathologicalRow> rows;

    rows.push_back({"hundred_thousand_unclosed_bold", [] { return Repeat(L"<b>", 100000) + L"bold"; }, false,
                    [](const CMarkupStatic& c, const RecordingSurface& s) {
                        EXPECT_EQ(c.TextState().m_nBold, 100000);
                        ASSERT_EQ(TextsOf(s), std::vector<std::wstring>{L"bold"});
                        EXPECT_EQ(s.texts[0].font.lfWeight, kFontWeightBold);
                        EXPECT_EQ(s.texts[0].baseline, 10);
                    }});

    // The font takes the low byte of each count, so 256 open U tags draw
    // without underline and the 257th underlines again.
    rows.push_back({"unclosed_underline_count_wraps_in_the_font", [] { return Repeat(L"<u>", 256) + L"a<u>b"; }, false,
                    [](const CMarkupStatic& c, const RecordingSurface& s) {
                        EXPECT_EQ(c.TextState().m_nUnderline, 257);
                        ASSERT_EQ(s.texts.size(), 2u);
                        EXPECT_EQ(s.texts[0].font.lfUnderline, 0);
                        EXPECT_EQ(s.texts[1].font.lfUnderline, 1);
                    }});

    rows.push_back({"hundred_thousand_unclosed_font_colors",
                    [] { return Repeat(L"<font color=\"red\">", 100000) + L"red"; }, false,
                    [](const CMarkupStatic& c, const RecordingSurface& s) {
                        ASSERT_EQ(TextsOf(s), std::vector<std::wstring>{L"red"});
                        EXPECT_EQ(s.texts[0].color, kRed);
                        EXPECT_EQ(c.TextState().m_nBold, 0);
                        EXPECT_EQ(c.TextColor(), 0u);  // FONT changes the pass, not the control
                    }});

    rows.push_back({"one_megabyte_word", [] { return std::wstring(1 << 20, L'w'); }, false,
                    [](const CMarkupStatic&, const RecordingSurface& s) {
                        ASSERT_EQ(s.texts.size(), 1u);
                        EXPECT_EQ(s.texts[0].text.size(), std::size_t(1) << 20);
                        EXPECT_EQ(s.texts[0].x, 0);
                        EXPECT_EQ(s.texts[0].baseline, 10);
                        // The word tried, which then is the line: one measurement,
                        // however long the word.
                        EXPECT_EQ(s.measureCalls, 1);
                    }});

    rows.push_back({"one_megabyte_word_after_a_short_one", [] { return L"a " + std::wstring(1 << 20, L'w') + L" z"; },
                    false,
                    [](const CMarkupStatic&, const RecordingSurface& s) {
                        ASSERT_EQ(s.texts.size(), 3u);
                        EXPECT_EQ(s.texts[0].text, L"a ");
                        EXPECT_EQ(s.texts[1].text, std::wstring(1 << 20, L'w') + L" ");
                        EXPECT_EQ(s.texts[1].x, 0);
                        EXPECT_EQ(s.texts[1].baseline, 23);
                        EXPECT_EQ(s.texts[2].text, L"z");
                        EXPECT_EQ(s.texts[2].baseline, 36);
                    }});

    rows.push_back({"one_megabyte_link_word", [] { return L"<A HREF=\"t\">" + std::wstring(1 << 20, L'w') + L"</A>"; },
                    false,
                    [](const CMarkupStatic& c, const RecordingSurface& s) {
                        ASSERT_EQ(LinkRects(c).size(), 1u);
                        const PixelRect& r = c.Links()[0].rect;
                        EXPECT_EQ(r.right - r.left, 7 << 20);
                        EXPECT_EQ(r.left, 0);
                        EXPECT_EQ(LinkTargets(c)[0], L"t");
                        EXPECT_EQ(s.texts.size(), 1u);
                    }});

    // Each HR draws its line-break run, then its rule, and moves the area's
    // top and bottom down by the rule's width; once the text is past the
    // bottom the rules go on moving down, and those that no longer reach
    // the client are not drawn at all.
    rows.push_back({"ten_thousand_rules", [] { return Repeat(L"<HR>", 10000) + L"end"; }, true,
                    [](const CMarkupStatic& c, const RecordingSurface& s) {
                        ASSERT_GE(s.rules.size(), 2u);
                        EXPECT_LT(s.rules.size(), 10u);
                        for (std::size_t i = 0; i < s.rules.size(); ++i) {
                            const DrawnRule& r = s.rules[i];
                            ASSERT_EQ(r.x1, 0) << i;
                            ASSERT_EQ(r.x2, 200) << i;
                            ASSERT_EQ(r.width, 2) << i;
                            ASSERT_LE(r.y - 1, 100) << i;
                            if (i > 0) {
                                ASSERT_GT(r.y, s.rules[i - 1].y) << i;
                            }
                        }
                        EXPECT_GE(c.BaselineY(), 2 * 10000);
                        for (const DrawnText& t : s.texts) EXPECT_EQ(t.text, L" ");
                        EXPECT_LT(s.texts.size(), 10u);
                        EXPECT_EQ(c.TextState().m_nRuleWidth, 2);
                        EXPECT_FALSE(c.TextState().m_bLineBreakRun);
                    }});

    rows.push_back({"text_of_one_lt", L"<", false, [](const CMarkupStatic&, const RecordingSurface& s) {
                        ASSERT_EQ(TextsOf(s), std::vector<std::wstring>{L"<"});
                        EXPECT_EQ(s.texts[0].x, 0);
                    }});

    // Every '<' is a run of its own that continues the line and wraps when
    // the next one would reach the width less 2: 28 to a line, 7 lines fit.
    rows.push_back({"hundred_thousand_lt", [] { return std::wstring(100000, L'<'); }, false,
                    [](const CMarkupStatic&, const RecordingSurface& s) {
                        ASSERT_EQ(s.texts.size(), 28u * 7u);
                        for (std::size_t i = 0; i < s.texts.size(); ++i) {
                            const DrawnText& t = s.texts[i];
                            ASSERT_EQ(t.text, L"<") << i;
                            ASSERT_EQ(t.x, static_cast<int>(i % 28) * 7) << i;
                            ASSERT_EQ(t.baseline, 10 + static_cast<int>(i / 28) * 13) << i;
                        }
                        // Every run in the base font: made once for them all.
                        EXPECT_EQ(s.fontsMade.size(), 1u);
                    }});

    rows.push_back(
        {"font_color_without_quotes", L"<FONT COLOR=red>x", false, [](const CMarkupStatic&, const RecordingSurface& s) {
             ASSERT_EQ(TextsOf(s), std::vector<std::wstring>{L"x"});
             EXPECT_EQ(s.texts[0].color, 0u);
         }});

    rows.push_back({"font_color_quote_never_closed", L"<FONT COLOR=\"red>x<b>y", false,
                    [](const CMarkupStatic&, const RecordingSurface& s) {
                        ASSERT_EQ(TextsOf(s), (std::vector<std::wstring>{L"x", L"y"}));
                        EXPECT_EQ(s.texts[0].color, 0u);
                        EXPECT_EQ(s.texts[1].font.lfWeight, kFontWeightBold);
                    }});

    rows.push_back({"font_without_gt", L"<FONT COLOR=\"red\" rest of it", false,
                    [](const CMarkupStatic&, const RecordingSurface& s) { ExpectDrawnAsWritten(s, L"<FONT "); }});

    rows.push_back(
        {"link_without_gt", L"<A HREF=\"x\" click here", false, [](const CMarkupStatic& c, const RecordingSurface& s) {
             ExpectDrawnAsWritten(s, L"<A ");
             EXPECT_TRUE(LinkRects(c).empty());
             EXPECT_TRUE(LinkTargets(c).empty());
             EXPECT_FALSE(c.TextState().m_bInLink);
         }});

    rows.push_back(
        {"rule_without_gt", L"<HR SIZE=4 and more", false, [](const CMarkupStatic& c, const RecordingSurface& s) {
             ExpectDrawnAsWritten(s, L"<HR ");
             EXPECT_TRUE(s.rules.empty());
             EXPECT_EQ(c.TextState().m_nRuleWidth, 2);
         }});

    // Tags before the cut-off one still apply to the text it leaves.
    rows.push_back({"tag_without_gt_after_open_bold", L"<b>a<HR SIZE=4 b", false,
                    [](const CMarkupStatic& c, const RecordingSurface& s) {
                        ASSERT_EQ(TextsOf(s), (std::vector<std::wstring>{L"a", L"<HR SIZE=4 b"}));
                        EXPECT_EQ(s.texts[1].font.lfWeight, kFontWeightBold);
                        EXPECT_EQ(c.TextState().m_nBold, 1);
                    }});

    rows.push_back(
        {"entity_mark_at_the_very_end", L"ab\x0001", false, [](const CMarkupStatic&, const RecordingSurface& s) {
             EXPECT_EQ(TextsOf(s), std::vector<std::wstring>{L"ab "});
         }});

    rows.push_back({"entity_mark_alone", L"\x0001", false, [](const CMarkupStatic&, const RecordingSurface& s) {
                        EXPECT_EQ(TextsOf(s), std::vector<std::wstring>{L" "});
                    }});

    // An unknown code decodes to a blank that does not end the word.
    rows.push_back(
        {"entity_mark_before_unknown_code", L"a\x0001Zb c", false, [](const CMarkupStatic&, const RecordingSurface& s) {
             EXPECT_EQ(TextsOf(s), std::vector<std::wstring>{L"a b c"});
         }});

    // The mark ends its run when a tag follows: a blank, and the pen moves on.
    rows.push_back(
        {"entity_mark_before_a_tag", L"a\x0001<b>c", false, [](const CMarkupStatic&, const RecordingSurface& s) {
             ASSERT_EQ(TextsOf(s), (std::vector<std::wstring>{L"a ", L"c"}));
             EXPECT_EQ(s.texts[1].x, 14);
         }});

    rows.push_back({"entity_mark_at_the_end_of_a_link", L"<A HREF=\"t\">ab\x0001", false,
                    [](const CMarkupStatic& c, const RecordingSurface&) {
                        ASSERT_EQ(LinkRects(c).size(), 1u);
                        EXPECT_EQ(LinkRects(c)[0].left, 0);
                        EXPECT_EQ(LinkRects(c)[0].right, 21);
                    }});

    return rows;
}

class MarkupPathologicalTest : public MarkupTest, public ::testing::WithParamInterface<PathologicalRow> {};

TEST_P(MarkupPathologicalTest, LaysOutAndReleasesEverything)
{
    const PathologicalRow& row = GetParam();
    surface.ResetCounters();
    Show(row.markup.make());

    EXPECT_EQ(surface.copiesToTarget, 1);
    // Kept for the next layout, no more than the control keeps; the rig
    // checks that the control destroys them when it goes.
    EXPECT_LE(surface.liveFonts, static_cast<int>(RunFonts::kKeep));
    EXPECT_EQ(surface.liveFonts + surface.fontsDeleted, static_cast<int>(surface.fontsMade.size()));
    EXPECT_EQ(control.TextState().m_nPendingRules, 0);
    if (!row.rulesMoveArea) {
        for (const DrawnText& t : surface.texts) {
            EXPECT_LE(t.baseline + kDescent, window.client.bottom) << Narrow(t.text.substr(0, 20));
        }
    }
    row.check(control, surface);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkupPathologicalTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<PathologicalRow>& row) { return row.param.name; });

}  // namespace
