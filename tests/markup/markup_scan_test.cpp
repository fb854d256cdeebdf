// The markup language: entities, tags and their attributes, runs and words.

#include "markup/entity_table.h"
#include "markup/markup_scan.h"
#include "markup/next_word.h"
#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Copies of the state and format as they stood just after Next yielded this run, so tags scanned
// later cannot change what an earlier run recorded.
struct ScannedRun {
    std::wstring text;
    MarkupTextState state;
    MarkupRunFormat format;
};

// Start colours distinct from black and from any colour a row sets, so a test can tell a colour
// restored to the start from one that was never set.
constexpr ColorValue kStartText = 0x111111;
constexpr ColorValue kStartBk = 0xEEEEEE;

// Scans the text as a layout pass would, keeping each run with the state and
// format it is drawn with.
struct Scan {
    // baseHeight keeps the LOGFONT sign: negative is a character height, positive a cell height,
    // and the scanner moves them differently; SIZE 2 takes -13 to -15 but 16 to 14.
    explicit Scan(const std::wstring& text, int baseHeight = -13)
    {
        LogFont base = FontOfHeight(baseHeight);
        // Current and base fonts both start as the base; END FONT and END CODE go back to the base
        // font, not to whatever face was in force before.
        format.currentFont = format.baseFont = base;
        format.textColor = format.startTextColor = kStartText;
        format.bkColor = format.startBkColor = kStartBk;
        // The scanner reads markup in which each entity is already a mark plus a code, as a layout
        // pass gets it; this is what keeps "&lt;b&gt;" from being read as a tag.
        const std::wstring markup = EncodeEntities(text);
        MarkupScanner scanner(markup);
        MarkupScanItem item;
        // Next updates state and format in place for the item it yields and returns false once the
        // markup is used up.
        while (scanner.Next(state, format, item)) {
            // A size-end item has no text; it is counted so a test can check that END FONT ends a
            // size only once.
            if (item.kind == MarkupScanItem::Kind::FontSizeEnds) {
                ++fontSizeEnds;
            } else {
                // The run is copied into a std::wstring because it is a view into markup, which is
                // gone once the constructor returns.
                runs.push_back({std::wstring(item.run), state, format});
            }
        }
    }
    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> out;
        for (const auto& r : runs) out.push_back(r.text);
        return out;
    }
    // After the loop these hold what is in force at the end of the text, which the tests on
    // cut-off tags read.
    MarkupTextState state;
    MarkupRunFormat format;
    std::vector<ScannedRun> runs;
    int fontSizeEnds = 0;
};

using Runs = std::vector<std::wstring>;

// ---- Runs ----------------------------------------------------------------

struct RunRow {
    const char* name;
    std::wstring markup;
    Runs runs;
};

// Expected runs are compared after entity encoding; an entity's code is its table index plus 2, so
// &lt; (index 10) is code 0x0C and &gt; (index 8) is 0x0A, the value of a line feed. A '<' that
// starts no tag is a run of its own, and the text after it joins the next run.
const RunRow kRunRows[] = {
    {"plain text is one run", L"Hello world", {L"Hello world"}},
    {"tags split runs, any case", L"a<b>b</B>c", {L"a", L"b", L"c"}},
    {"BR makes a line-break run", L"a<Br>b", {L"a", L"\r\n", L"b"}},
    {"blank before > is no tag", L"<B >x", {L"<", L"B >x"}},
    {"XHTML break is no tag", L"a<br/>b", {L"a", L"<", L"br/>b"}},
    {"unknown tag is text", L"<p>x", {L"<", L"p>x"}},
    {"two stray < are two runs", L"<<b", {L"<", L"<", L"b"}},
    {"> outside a tag is text", L"a>b", {L"a>b"}},
    {"entities never make tags",
     L"&lt;b&gt;x",
     {L"\x01\x0C"
      L"b\x01\x0A"
      L"x"}},
    {"HR makes a line-break run", L"a<hr>b", {L"a", L"\r\n", L"b"}},
    // Without a '>' the tag and the rest stay text and the scan ends.
    {"FONT without >", L"a<b>c<FONT color=\"red\" x", {L"a", L"c", L"<FONT color=\"red\" x"}},
    {"A HREF without >", L"x<A HREF=\"t\" y", {L"x", L"<A HREF=\"t\" y"}},
    {"HR without >", L"<hr size=3", {L"<hr size=3"}},
};

TEST(MarkupScan, CutsMarkupIntoRuns)
{
    for (const RunRow& row : kRunRows) {
        SCOPED_TRACE(row.name);
        Scan scan(row.markup);
        EXPECT_EQ(scan.Texts(), row.runs);
    }
}

// A tag cut off before its '>' changes nothing: no link starts, no rule is pending, and the rule
// width keeps its default of 2.
TEST(MarkupScan, MissingGreaterThanLeavesStateAlone)
{
    Scan scan(L"<A HREF=\"t\" <HR SIZE=9");
    EXPECT_FALSE(scan.state.m_bInLink);
    EXPECT_EQ(scan.state.m_nPendingRules, 0);
    EXPECT_EQ(scan.state.m_nRuleWidth, 2);
}

TEST(MarkupScan, CountingTagsNestAndNeverGoNegative)
{
    // Traced per run: a leading </b> leaves 0 for "a"; two opens give 2 for "b"; then 1, 0, and a
    // close at 0 stays 0 for "e". Leading close tags yield no empty runs, hence seven runs.
    Scan scan(L"</b>a<b><B>b</b>c</b>d</b>e<i><u><strike><center>f</center></strike></u></i>g");
    const std::vector<int> bold = {0, 2, 1, 0, 0, 0, 0};
    ASSERT_EQ(scan.runs.size(), bold.size());
    for (std::size_t i = 0; i < bold.size(); ++i) EXPECT_EQ(scan.runs[i].state.m_nBold, bold[i]) << i;
    const MarkupTextState& f = scan.runs[5].state;
    // The four counters rise together inside the nest and all fall back to 0 after it.
    EXPECT_EQ(f.m_nItalic + f.m_nUnderline + f.m_nStrikeOut + f.m_nCenter, 4);
    const MarkupTextState& g = scan.runs[6].state;
    EXPECT_EQ(g.m_nItalic + g.m_nUnderline + g.m_nStrikeOut + g.m_nCenter, 0);
}

TEST(MarkupScan, LineBreakRunsAreFlaggedWhileDrawn)
{
    // The flag is set only while the BR's run is the current item; the next call clears it, so it
    // is false at the end.
    Scan scan(L"a<br>b");
    EXPECT_FALSE(scan.runs[0].state.m_bLineBreakRun);
    EXPECT_TRUE(scan.runs[1].state.m_bLineBreakRun);
    EXPECT_FALSE(scan.state.m_bLineBreakRun);
}

// ---- FONT, CODE, BIG, SMALL ------------------------------------------------

TEST(MarkupScan, FontReadsQuotedAttributes)
{
    // ColorValue keeps red in the low byte, so "#FF0000" reads as 0x0000FF, and "0,0,255" is read
    // as red, green, blue, giving 0xFF0000.
    Scan scan(L"<font color=\"#FF0000\" bgcolor=\"0,0,255\" face=\"Courier\">x");
    const MarkupRunFormat& p = scan.runs.at(0).format;
    EXPECT_EQ(p.textColor, 0x0000FFu);
    EXPECT_EQ(p.bkColor, 0xFF0000u);
    EXPECT_EQ(FaceName(p.currentFont), L"Courier");
}

// A value counts only between two double quotes; otherwise the colour stays at the start, yet the
// tag still ends at its '>' and yields no text.
TEST(MarkupScan, FontIgnoresValuesWithoutBothQuotes)
{
    struct Row {
        const char* name;
        std::wstring markup;
    };
    const Row rows[] = {
        {"unquoted", L"<font color=red>x"},
        {"single quotes", L"<font color='red'>x"},
        {"no closing quote", L"<font color=\"red>x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scan scan(row.markup);
        ASSERT_EQ(scan.Texts(), Runs{L"x"});
        EXPECT_EQ(scan.runs[0].format.textColor, kStartText);
    }
}

TEST(MarkupScan, FontSizeMovesTheHeightAndEndFontUndoesIt)
{
    struct Row {
        const char* name;
        int base;
        std::wstring markup;
        int height;
    };
    // BIG and SMALL move the height one step each: two BIGs take -13 to -15. A closing BIG with
    // none open still shrinks, unlike the counting tags, which never drop below 0.
    const Row rows[] = {
        {"SIZE 2 on a character height", -13, L"<font size=\"2\">x", -15},
        {"SIZE 2 on a cell height", 16, L"<font size=\"2\">x", 14},
        {"SIZE that is no number", -13, L"<font size=\"big\">x", -13},
        {"BIG grows a character height", -13, L"<big><big>x", -15},
        {"SMALL shrinks a cell height", 16, L"<small>x", 15},
        {"closing BIG shrinks", -13, L"</big>x", -12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scan scan(row.markup, row.base);
        EXPECT_EQ(scan.runs.at(0).format.currentFont.lfHeight, row.height);
    }
}

TEST(MarkupScan, EndFontRestoresColoursAndFontAndEndsTheSizeOnce)
{
    // The first </font> restores both colours, the base height and the base face, undoing CODE and
    // BIG as well; the second finds no size to end, so only one size-end item appears.
    Scan scan(L"<font color=\"red\" bgcolor=\"blue\" size=\"3\"><code><big>a</font>b</font>c");
    const MarkupRunFormat& b = scan.runs.at(1).format;
    EXPECT_EQ(b.textColor, kStartText);
    EXPECT_EQ(b.bkColor, kStartBk);
    EXPECT_EQ(b.currentFont.lfHeight, -13);
    EXPECT_EQ(FaceName(b.currentFont), L"Arial");
    EXPECT_EQ(scan.fontSizeEnds, 1);
}

TEST(MarkupScan, CodeSwitchesToCourierNewUntilItsEnd)
{
    Scan scan(L"<font face=\"Tahoma\"><code>a</code>b");
    EXPECT_EQ(FaceName(scan.runs.at(0).format.currentFont), L"Courier New");
    EXPECT_EQ(FaceName(scan.runs.at(1).format.currentFont), L"Arial");  // the base, not Tahoma
}

// lfFaceName holds 31 characters and a terminator, so a longer face is cut to 31.
TEST(MarkupScan, LongFaceIsCutToFitTheFaceName)
{
    const std::wstring face(40, L'F');
    Scan scan(L"<font face=\"" + face + L"\">x");
    const LogFont& lf = scan.runs.at(0).format.currentFont;
    EXPECT_EQ(FaceName(lf), face.substr(0, 31));
    EXPECT_EQ(lf.lfFaceName[31], L'\0');

    // A surrogate pair is never split at the cut.
    const std::wstring pairAtCut = std::wstring(30, L'G') + L"\xD840\xDC00" + L"tail";
    Scan scan2(L"<font face=\"" + pairAtCut + L"\">x");
    EXPECT_EQ(FaceName(scan2.runs.at(0).format.currentFont), std::wstring(30, L'G'));
}

// ---- A HREF and HR -----------------------------------------------------------

TEST(MarkupScan, LinkTargetsAndLinkState)
{
    struct Row {
        const char* name;
        std::wstring markup;
        std::wstring target;
    };
    // A target is read only between double quotes; "href=x" and empty quotes give an empty target,
    // yet the link state is still on. Entities in a target stay encoded: &amp; is index 0, code 2.
    const Row rows[] = {
        {"quoted target", L"<A HREF=\"http://example.com/a b\">x", L"http://example.com/a b"},
        {"quoted APP command", L"<a href=\"APP:Close\">x", L"APP:Close"},
        {"one-character unquoted target", L"<a href=x>x", L""},
        {"empty quotes", L"<a href=\"\">x", L""},
        {"entities stay codes", L"<a href=\"a&amp;b\">x",
         L"a\x01\x02"
         L"b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scan scan(row.markup);
        ASSERT_EQ(scan.Texts(), Runs{L"x"});
        EXPECT_EQ(scan.runs[0].format.linkTarget, row.target);
        EXPECT_TRUE(scan.runs[0].state.m_bInLink);
    }
    // A closing A clears the link state but leaves linkTarget as it was.
    Scan scan(L"<a href=\"t\">x</a>y");
    EXPECT_FALSE(scan.runs.at(1).state.m_bInLink);
    EXPECT_EQ(scan.runs.at(1).format.linkTarget, L"t");  // in force until the next A HREF
}

TEST(MarkupScan, RuleSizeAndPendingRules)
{
    struct Row {
        const char* name;
        std::wstring markup;
        int width;
    };
    // SIZE is found in any case, with blanks around '=' and other words before it; a quoted value
    // reads as 0, and SIZE without '=' keeps the default 2. Only text inside the HR tag is read.
    const Row rows[] = {
        {"no SIZE", L"<hr>", 2},
        {"SIZE=4", L"<HR size=4>", 4},
        {"blanks and other words first", L"<hr noshade  Size = 7>", 7},
        {"quoted value reads as 0", L"<hr size=\"4\">", 0},
        {"SIZE without =", L"<hr size 4>", 2},
        {"a later word SIZE is text", L"<hr size=4>SIZE=9", 4},
        // 2^64 + 2: read past 64 bits it would come out as 2.
        {"20 digits saturate", L"<hr size=18446744073709551618>", INT_MAX},
        {"20 digits negative saturate", L"<hr size=-18446744073709551618>", INT_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scan scan(row.markup);
        EXPECT_EQ(scan.state.m_nRuleWidth, row.width);
        ASSERT_FALSE(scan.runs.empty());
        // Each HR first yields a line-break run carrying one pending rule; the rule itself is
        // drawn after that run.
        EXPECT_EQ(scan.runs[0].text, L"\r\n");
        EXPECT_EQ(scan.runs[0].state.m_nPendingRules, 1);
    }
}

// ---- Entities ----------------------------------------------------------------

TEST(EntityTable, EveryEntityEncodesToItsCodeAndDecodesToItsCharacter)
{
    // Written out here, apart from the table, in the table's order.
    const struct {
        const wchar_t* name;
        wchar_t ch;
    } kExpected[] = {
        {L"&amp;", L'&'},         {L"&bull;", L'\u2022'},   {L"&cent;", L'\u00A2'},   {L"&copy;", L'\u00A9'},
        {L"&deg;", L'\u00B0'},    {L"&euro;", L'\u20AC'},   {L"&frac12;", L'\u00BD'}, {L"&frac14;", L'\u00BC'},
        {L"&gt;", L'>'},          {L"&iquest;", L'\u00BF'}, {L"&lt;", L'<'},          {L"&micro;", L'\u00B5'},
        {L"&middot;", L'\u00B7'}, {L"&nbsp;", L' '},        {L"&para;", L'\u00B6'},   {L"&plusmn;", L'\u00B1'},
        {L"&pound;", L'\u00A3'},  {L"&quot;", L'"'},        {L"&reg;", L'\u00AE'},    {L"&sect;", L'\u00A7'},
        {L"&sup1;", L'\u00B9'},   {L"&sup2;", L'\u00B2'},   {L"&times;", L'\u00D7'},  {L"&trade;", L'\u2122'},
    };
    // The table ends at an entry whose name is null; comparing the count with this list catches an
    // entry added or dropped.
    std::size_t count = 0;
    while (EntityTable[count].pszEntity) ++count;
    ASSERT_EQ(count, std::size(kExpected));
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(Narrow(kExpected[i].name));
        EXPECT_EQ(std::wstring(EntityTable[i].pszEntity), kExpected[i].name);
        EXPECT_EQ(EntityTable[i].nCode, i + 2);
        // Wrapping each name in '<' and '>' checks that encoding and decoding leave the
        // neighbouring characters alone.
        const std::wstring encoded = EncodeEntities(std::wstring(L"<") + kExpected[i].name + L">");
        EXPECT_EQ(encoded, std::wstring(L"<") + ENTITY_MARK + static_cast<wchar_t>(i + 2) + L">");
        EXPECT_EQ(DecodeEntities(encoded), std::wstring(L"<") + kExpected[i].ch + L">");
    }
}

// A run is a view into the whole markup; a mark at its very end must not
// take its code from whatever follows the view.
TEST(EntityTable, MarkAtTheEndOfAViewIgnoresWhatFollowsIt)
{
    // The view stops after the mark, so the code 5 lies outside it; the mark decodes to a blank,
    // and NextWord consumes both characters of the view, leaving pos at 2.
    const std::wstring markup = std::wstring(L"a") + ENTITY_MARK + wchar_t{5};  // "a&copy;"
    const std::wstring_view run(markup.data(), 2);
    EXPECT_EQ(DecodeEntities(run), L"a ");
    std::size_t pos = 0;
    EXPECT_EQ(NextWord(run, pos).text, L"a ");
    EXPECT_EQ(pos, 2u);
}

TEST(EntityTable, EncodingEdgeCases)
{
    struct Row {
        const char* name;
        std::wstring text;
        std::wstring decoded;
    };
    // "&amp" lacks its ';' and is no entity; a mark with no valid code after it, at the end or
    // before 'Z', decodes to a single blank.
    const Row rows[] = {
        {"ampersand first shows the next name", L"&amp;lt;", L"&lt;"},
        {"capitals are no entity", L"&LT;&Amp;", L"&LT;&Amp;"},
        {"nbsp is an ordinary blank", L"a&nbsp;b", L"a b"},
        {"unfinished name", L"&amp", L"&amp"},
        {"mark at the very end is a blank", L"ab\x01", L"ab "},
        {"mark before an unknown code is a blank", L"\x01Z", L" "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeEntities(EncodeEntities(row.text)), row.decoded);
    }
}

// ---- Words -------------------------------------------------------------------

TEST(NextWord, CutsRunsIntoWords)
{
    struct Row {
        const char* name;
        std::wstring run;                 // before entity encoding
        std::vector<std::wstring> words;  // a trailing '|' marks a word ended by a line feed
    };
    const Row rows[] = {
        {"blank ends a word and belongs to it", L"ab cd", {L"ab ", L"cd"}},
        {"blanks in a row are words", L"a  b", {L"a ", L" ", L"b"}},
        {"line feed becomes a blank", L"a\nb", {L"a |", L"b"}},
        {"CR LF breaks like LF", L"a\r\nb", {L"a |", L"b"}},
        {"CR at the end ends the word", L"a\r", {L"a"}},
        {"nbsp does not end a word", L"a&nbsp;b c", {L"a b ", L"c"}},
        {"tab is an ordinary character", L"x\ty", {L"x\ty"}},
        {"entity codes are read as codes, not line ends", L"&gt;&micro;", {L">\xB5"}},
        {"stray mark at the end", L"a\x01", {L"a "}},
        // Chinese and Japanese also break between characters, where the
        // line-start and line-end rules allow; everything else does not.
        {"ideographs are words of their own", L"漢字です", {L"漢", L"字", L"で", L"す"}},
        {"small kana and ー stay with the kana before", L"ちょっとメール", {L"ちょっ", L"と", L"メー", L"ル"}},
        {"brackets stay on the inner side", L"を「次へ」を", {L"を", L"「次", L"へ」", L"を"}},
        {"a Latin run inside is whole", L"はWindows XPを", {L"は", L"Windows ", L"XP", L"を"}},
        {"no-break space holds ideographs together", L"漢&nbsp;字", {L"漢 字"}},
        {"CR LF after an ideograph ends the word there", L"漢\r\n字", {L"漢 |", L"字"}},
        {"an entity beside an ideograph breaks like its character", L"漢&copy;&gt;字", {L"漢", L"\xA9>", L"字"}},
        {"quotes and apostrophes in Latin text make no break",
         L"„Weiter“, “Next”, don’t (SP2).",
         {L"„Weiter“, ", L"“Next”, ", L"don’t ", L"(SP2)."}},
        {"Hangul is never cut from what touches it", L"「확인」을 漢字를", {L"「확인」을 ", L"漢", L"字를"}},
        // A word joiner holds the characters on both sides together and is
        // not part of the word's text; a blank still ends the word.
        {"word joiners hold ideographs together",
         L"は転\u2060送\u2060ツ\u2060ー\u2060ルを",
         {L"は", L"転送ツール", L"を"}},
        {"a word joiner at either end of a run", L"\u2060漢字\u2060", {L"漢", L"字"}},
        {"a word joiner before a blank", L"a\u2060 b", {L"a ", L"b"}},
    };
    // Each NextWord call returns the word starting at pos and moves pos past it; the loop ends
    // once pos reaches the end, and one more call there must return an empty word.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring text = EncodeEntities(row.run);
        std::vector<std::wstring> words;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const MarkupWord w = NextWord(text, pos);
            // Line-feed endings are tagged with '|' so the test can tell them from blank endings,
            // since both show as a trailing blank in the text.
            words.push_back(w.text + (w.endedAtLineFeed ? L"|" : L""));
        }
        EXPECT_EQ(words, row.words);
        EXPECT_EQ(NextWord(text, pos).text, L"");
    }
}

}  // namespace
