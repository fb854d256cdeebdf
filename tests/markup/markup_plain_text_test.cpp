// What a reader hears of a markup text: the plain text, row by row.

#include "markup/markup_plain_text.h"
#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// One row: markup as a control would get it, and the text MarkupPlainText must give back for it;
// every line end comes out as a CR LF pair, whether it was written as BR, HR, a line feed or CR
// LF, while a lone CR is dropped.
struct PlainRow {
    const char* name;
    std::wstring markup;
    std::wstring plain;
};

// Rows that need a bare mark character build the string from separate characters, since a \x
// escape inside one literal would take any hex digits that follow into the same character. The
// entity rows show decoding happens once: "&amp;lt;" gives "&lt;", and a decoded '<' or '>' never
// starts a tag. Text that is not a known tag is kept as written, cut-off tags included, while
// known tags vanish even when never closed.
const PlainRow kRows[] = {
    // The catalogue's own tags.
    {"bold", L"Run <b>Microsoft Windows Easy Transfer</b>", L"Run Microsoft Windows Easy Transfer"},
    {"accent font", L"7.<br><br><font color=\"#00AEEF\"><b>If you are transferring</b></font>\n\nFor more",
     L"7.\r\n\r\nIf you are transferring\r\n\r\nFor more"},
    {"tags in any case", L"<B>a</B><Br>b<FONT COLOR=\"red\">c</Font>", L"a\r\nbc"},
    {"every counting tag",
     L"<i>1</i><u>2</u><center>3</center><strike>4</strike><big>5</big><small>6</small><sub>7</sub>"
     L"<sup>8</sup><code>9</code>",
     L"123456789"},
    {"font with every attribute", L"<font face=\"Arial\" size=\"2\" bgcolor=\"yellow\">x</font>y", L"xy"},

    // Line ends: BR and HR runs, line feeds, carriage returns.
    {"one BR", L"a<br>b", L"a\r\nb"},
    {"a run of BRs", L"a<br><br><br>b", L"a\r\n\r\n\r\nb"},
    {"BR at both ends", L"<br>a<br>", L"\r\na\r\n"},
    {"rule", L"above<hr size=4>below", L"above\r\nbelow"},
    {"line feeds", L"a\n\n\nb", L"a\r\n\r\n\r\nb"},
    {"CR LF is one line end", L"a\r\nb", L"a\r\nb"},
    {"a lone CR is dropped", L"a\rb\r", L"ab"},
    {"feed and BR together", L"a\n<br>b", L"a\r\n\r\nb"},

    // Entities are their characters, and never markup again.
    {"ampersand and registered", L"Vista&reg; &amp; XP", L"Vista\u00AE & XP"},
    {"escaped tag stays text", L"&lt;b&gt;x&lt;/b&gt;", L"<b>x</b>"},
    {"codes equal to line ends", L"&gt;&micro;", L">\u00B5"},
    {"nbsp is a blank", L"a&nbsp;b", L"a b"},
    {"ampersand entity then a name", L"&amp;lt;", L"&lt;"},
    {"unknown and wrong-case names stay", L"&hellip; &AMP;", L"&hellip; &AMP;"},
    {"every table entity",
     L"&bull;&cent;&copy;&deg;&euro;&frac12;&frac14;&iquest;&middot;&para;&plusmn;&pound;&quot;&sect;&sup1;"
     L"&sup2;&times;&trade;",
     L"\u2022\u00A2\u00A9\u00B0\u20AC\u00BD\u00BC\u00BF\u00B7\u00B6\u00B1\u00A3\"\u00A7\u00B9\u00B2\u00D7\u2122"},
    {"a mark at the very end is a blank", std::wstring(L"a") + L'\x0001', L"a "},
    {"a mark before no code is a blank", std::wstring(L"a") + L'\x0001' + L'Z' + L"b", L"a b"},

    // Tags that are never closed, and what is not a tag.
    {"bold never closed", L"<b>bold to the end", L"bold to the end"},
    {"font without its '>'", L"a<font color=\"red\" b", L"a<font color=\"red\" b"},
    {"link without its '>'", L"a<a href=\"x\"", L"a<a href=\"x\""},
    {"rule without its '>'", L"a<hr", L"a<hr"},
    {"unknown tags are drawn, so read", L"<p>x</p>", L"<p>x</p>"},
    {"a tag with a blank is text", L"<b >x", L"<b >x"},
    {"lone angle brackets", L"1 < 2 > 0", L"1 < 2 > 0"},

    // Links: the text, not the target.
    {"link", L"See <a href=\"http://example.com/a\">the guide</a> now", L"See the guide now"},
    {"command link", L"<a href=\"APP:close\">Close</a>", L"Close"},
    {"link never closed", L"<a href=\"x\">to the end", L"to the end"},

    {"empty", L"", L""},
    {"a single blank", L" ", L" "},
    {"Chinese and Japanese text as written", L"<b>\u8EE2\u9001</b>\u30C4\u30FC\u30EB",
     L"\u8EE2\u9001\u30C4\u30FC\u30EB"},
    {"word joiners are not read", L"<b>\u8EE2\u2060\u9001</b>\u2060\u30C4\u30FC\u2060\u30EB",
     L"\u8EE2\u9001\u30C4\u30FC\u30EB"},
};

// Lets gtest print a row by its name alone instead of its wide strings.
void PrintTo(const PlainRow& row, std::ostream* out)
{
    *out << row.name;
}

class MarkupPlainTextTest : public testing::TestWithParam<PlainRow> {};

// Unlike the scan tests, this passes the markup as written, with no EncodeEntities beforehand, so
// each entity row checks MarkupPlainText's own handling of entities.
TEST_P(MarkupPlainTextTest, IsTheTextWithoutTheMarkup)
{
    EXPECT_EQ(MarkupPlainText(GetParam().markup), GetParam().plain);
}

// Each instance's name comes from RowName applied to its row; the names in kRows contain blanks
// and quotes, which gtest does not accept in test names as they stand.
INSTANTIATE_TEST_SUITE_P(Rows, MarkupPlainTextTest, testing::ValuesIn(kRows), RowName<PlainRow>);

}  // namespace
