// The line breaker answers its widths from one measurement of a line and the
// words after it. Each row is laid out twice on a surface whose characters
// differ in width: once so, and once on a surface that gives no prefix
// widths, where every line tried is measured by itself. Both must place the
// same lines at the same pixels and report the same links and text extent;
// the rig also checks that every line was drawn with its own widths.

#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MeterRow {
    const char* name;
    int width;
    int height;
    std::wstring markup;
    bool centred = false;
};

std::wstring Words(int count)
{
    std::wstring out;
    for (int i = 0; i < count; ++i) out += L"w" + std::to_wstring(i % 37) + L" ";
    return out;
}

const std::wstring kExtB = {static_cast<wchar_t>(0xD840), static_cast<wchar_t>(0xDC0B)};

const MeterRow kMeterRows[] = {
    {"a wrapped body with bold runs", 393, 169,
     L"This program will prepare your computer by installing the <b>Microsoft Windows Easy Transfer</b> "
     L"software on PCs running <b>Windows XP</b> or <b>Windows Vista&reg;</b>, enabling them to transfer "
     L"files.\n\n\nPlease click \x201CNext\x201D to begin installation."},
    {"line feeds and BR inside a run", 150, 200, L"one two three\nfour five six seven<br>eight\n\nnine ten"},
    {"a run that continues a line after blanks", 120, 200, L"<b>bold</b>   and then a few more words to wrap"},
    {"a word wider than the area", 60, 200, L"short averyveryverylongwordthatfitsnowhere and more"},
    {"entities and no-break blanks", 110, 200, L"a&nbsp;b&nbsp;c d&amp;e f&lt;g h&#8212;i j k l m n o p"},
    {"Japanese", 100, 200, L"インストールを開始するには「次へ」を、終了するには「キャンセル」をクリックしてください。"},
    {"a surrogate pair among ideographs", 60, 200, L"漢字" + kExtB + L"漢字" + kExtB + L"字" + kExtB + L"字字"},
    {"a link that wraps below the bottom", 120, 40,
     L"see <a href=\"http://example.com/x\">the link text that runs on and on past the bottom</a> end"},
    {"a thousand words on one wide line", 30000, 100, Words(1000)},
    {"a box narrower than any word", 5, 200, L"a bc def ghij"},
    {"centred vertically", 150, 120, L"Prepare <b>this</b> PC for the transfer of files", true},
    {"words written across tags", 90, 300,
     L"see the <b>Quick Start Guide</b>. On <b>Windows Vista&reg;</b>, enabling <b>빠른 시작 설명서</b>를 "
     L"참조 请参阅<b>快速入门指南</b>。 a<b>b</b><i>c</i>d e"},
};

struct Laid {
    std::vector<Line> lines;
    std::vector<PixelRect> links;
    int baseline;
    int textBottom;
    int measured;  // calls
};

Laid LayOut(const MeterRow& row, bool failWidths)
{
    MarkupRig rig;
    rig.surface.varyCharWidths = true;
    rig.surface.failWidths = failWidths;
    rig.window.client = {0, 0, row.width, row.height};
    rig.control.SetVerticalCenter(row.centred);
    rig.Show(row.markup);
    return {LinesOf(rig.surface), LinkRects(rig.control), rig.control.BaselineY(), rig.control.TextBottom(),
            rig.surface.measureCalls};
}

class MarkupLineMeterTest : public ::testing::TestWithParam<MeterRow> {};

TEST_P(MarkupLineMeterTest, PlacesTheSameLinesAsMeasuringEachLineAlone)
{
    const Laid meter = LayOut(GetParam(), false);
    const Laid alone = LayOut(GetParam(), true);
    ASSERT_FALSE(alone.lines.empty());
    ExpectLines(meter.lines, alone.lines);
    EXPECT_EQ(meter.links, alone.links);
    EXPECT_EQ(meter.baseline, alone.baseline);
    EXPECT_EQ(meter.textBottom, alone.textBottom);
    EXPECT_LE(meter.measured, alone.measured);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkupLineMeterTest, ::testing::ValuesIn(kMeterRows), RowName<MeterRow>);

}  // namespace
