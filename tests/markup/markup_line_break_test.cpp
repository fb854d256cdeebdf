// Where lines break in Chinese, Japanese, Korean and Latin text, on the
// recording surface: 7 px per UTF-16 unit, and a line of k units fits a
// client 7k + 3 px wide (the area less 2). Chinese and Japanese break between
// ideographs, but never before closing punctuation or small kana, never after
// an opening bracket and never inside a Latin word; every other script breaks
// only at blanks. The words themselves are checked with NextWord's own rows.

#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int WidthFor(int units)
{
    return 7 * units + 3;
}

// One line per text, at the left edge, 13 px apart.
std::vector<Line> Stacked(const std::vector<std::wstring>& texts)
{
    std::vector<Line> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({texts[i], 0, 10 + 13 * static_cast<int>(i)});
    return lines;
}

// 𠀋 (U+2000B) as Windows holds it: a surrogate pair, two units wide here.
const std::wstring kExtB = {static_cast<wchar_t>(0xD840), static_cast<wchar_t>(0xDC0B)};

const wchar_t kJapanese[] = L"インストールを開始するには「次へ」を、終了するには「キャンセル」をクリックしてください。";
const wchar_t kJapaneseKana[] =
    L"インストールが完了すると、ファイル、設定、ユーザーアカウント情報をすばやく転送できるようになります。";
const wchar_t kChinese[] = L"请单击“下一步”开始安装，或单击“取消”退出。";
const wchar_t kChineseTitles[] =
    L"这台计算机的操作系统不受支持。有关详细信息，请参阅《快速入门指南》中的“最低系统要求”。";

struct BreakRow {
    const char* name;
    int units;  // the client is WidthFor(units) wide
    std::wstring markup;
    std::vector<std::wstring> lines;
};

const BreakRow kBreakRows[] = {
    // Japanese.
    {"ja: 」 never starts a line, so へ」 and ル」 move down together",
     8,
     kJapanese,
     {L"インストールを開", L"始するには「次", L"へ」を、終了する", L"には「キャンセ", L"ル」をクリックし",
      L"てください。"}},
    {"ja: 、 and 。 never start a line, 「 never ends one",
     9,
     kJapanese,
     {L"インストールを開始", L"するには「次へ」", L"を、終了するには", L"「キャンセル」をク", L"リックしてくださ",
      L"い。"}},
    {"ja: 「 would fit at the end of the line but moves down",
     14,
     kJapanese,
     {L"インストールを開始するには", L"「次へ」を、終了するには", L"「キャンセル」をクリックして", L"ください。"}},
    {"ja: the small kana ァ never starts a line",
     7,
     kJapaneseKana,
     {L"インストールが", L"完了すると、", L"ファイル、設", L"定、ユーザーア", L"カウント情報を", L"すばやく転送で",
      L"きるようになり", L"ます。"}},
    {"ja: the prolonged sound mark ー never starts a line",
     8,
     kJapaneseKana,
     {L"インストールが完", L"了すると、ファイ", L"ル、設定、ユー", L"ザーアカウント情", L"報をすばやく転送",
      L"できるようになり", L"ます。"}},
    // Chinese.
    {"zh: “ stays with the character after it, ， and 。 with the one before",
     6,
     kChinese,
     {L"请单击“下一", L"步”开始安", L"装，或单击", L"“取消”退", L"出。"}},
    {"zh: ” never starts a line", 7, kChinese, {L"请单击“下一", L"步”开始安装，", L"或单击“取消”", L"退出。"}},
    {"zh: 》 never starts a line",
     8,
     kChineseTitles,
     {L"这台计算机的操作", L"系统不受支持。有", L"关详细信息，请参", L"阅《快速入门指", L"南》中的“最低系",
      L"统要求”。"}},
    {"zh: “ would fit at the end of the line but moves down",
     9,
     kChineseTitles,
     {L"这台计算机的操作系", L"统不受支持。有关详", L"细信息，请参阅《快", L"速入门指南》中的", L"“最低系统要求”。"}},
    // Mixed: Latin words break at their own blanks only.
    {"mixed: Windows XP and (SP2) stay whole, CJK breaks around them",
     12,
     L"この製品を使用するには、Windows XPをService Pack 2 (SP2)以降に更新する必要があります。",
     {L"この製品を使用するには、", L"Windows XPを", L"Service ", L"Pack 2 (SP2)", L"以降に更新する必要があり",
      L"ます。"}},
    {"mixed: a Latin word wider than the line stands alone", 5, L"はWindowsを", {L"は", L"Windows", L"を"}},
    // Word joiners: a name that must not break moves down whole; they take
    // no room and are not drawn.
    {"ja: word joiners keep a name whole",
     9,
     L"この製品は転\u2060送\u2060ツ\u2060ー\u2060ルです。",
     {L"この製品は", L"転送ツールです。"}},
    {"ja: without them the same name breaks", 9, L"この製品は転送ツールです。", {L"この製品は転送ツー", L"ルです。"}},

    // Characters beyond the first plane.
    {"a surrogate pair is one ideograph and keeps its 。",
     4,
     kExtB + kExtB + kExtB + kExtB + L"。",
     {kExtB + kExtB, kExtB, kExtB + L"。"}},
    // Everything else as it always was: breaks after blanks only.
    {"Latin: quotes, commas and brackets make no break",
     20,
     L"Please click “Next” to begin installation, or “Cancel” to exit (SP2).",
     {L"Please click “Next” ", L"to begin ", L"installation, or ", L"“Cancel” to exit ", L"(SP2)."}},
    {"Russian: guillemets make no break",
     15,
     L"Нажмите «Далее», чтобы начать установку.",
     {L"Нажмите ", L"«Далее», чтобы ", L"начать ", L"установку."}},
    {"Korean: breaks at blanks only, also beside quotes and CJK brackets",
     12,
     L"설치를 시작하려면 “다음”을, 종료하려면 「취소」를 클릭하십시오.",
     {L"설치를 시작하려면 ", L"“다음”을, ", L"종료하려면 「취소」를 ", L"클릭하십시오."}},
    // Every block of Hangul (jamo, compatibility jamo, extended jamo A and
    // B, syllables; the first and last letters of each) stays whole, and so
    // does Hangul beside an ideograph: each word stands alone, unbroken.
    {"Korean: no Hangul letter is cut from the one beside it",
     1,
     L"가ᇿ ㄱㅋㆎ ꥠꥼ ힰퟻ 가힣 漢한字",
     {L"가ᇿ ", L"ㄱㅋㆎ ", L"ꥠꥼ ", L"ힰퟻ ", L"가힣 ", L"漢한字"}},
};

class MarkupLineBreakTest : public MarkupTest {};

TEST_F(MarkupLineBreakTest, BreaksWhereTheScriptAllows)
{
    for (const BreakRow& row : kBreakRows) {
        SCOPED_TRACE(row.name);
        window.client = {0, 0, WidthFor(row.units), 200};
        Show(row.markup);
        ExpectLines(LinesOf(surface), Stacked(row.lines));
    }
}

// A run after a tag goes on from the pen; where its first ideograph does not
// fit, it starts the next line.
TEST_F(MarkupLineBreakTest, BoldIdeographsBreakLikePlainOnes)
{
    window.client = {0, 0, WidthFor(6), 100};
    Show(L"このソフトウェアを<b>インストール</b>してください。");
    ExpectLines(LinesOf(surface), {{L"このソフト", 0, 10},
                                   {L"ウェアを", 0, 23},
                                   {L"イ", 28, 23},  // 8 px bold: one fits after 28 px
                                   {L"ンストール", 0, 36},
                                   {L"してくださ", 0, 49},
                                   {L"い。", 0, 62}});
}

// ---- Words written across tags ----------------------------------------------
// Where no line may break between two runs, the part of the next run that
// touches the last word of a run goes with it: when the two do not fit
// together, the line breaks before that word, which moves down whole, in its
// own run's font. The old breaker broke between the runs, so that a full
// stop, a comma or a Korean particle started a line. Plain 7 px, bold 8 px.

struct JoinRow {
    const char* name;
    int width;
    std::wstring markup;
    std::vector<Line> lines;
};

const JoinRow kJoinRows[] = {
    {"a full stop after bold text goes down with its word",
     150,
     L"see the <b>Quick Guide</b>.",
     {{L"see the ", 0, 10}, {L"Quick ", 56, 10}, {L"Guide", 0, 23}, {L".", 40, 23}}},
    {"a comma after bold text, and the text after it goes on",
     135,
     L"on <b>Windows Vista</b>, enabling",
     {{L"on ", 0, 10}, {L"Windows ", 21, 10}, {L"Vista", 0, 23}, {L", enabling", 40, 23}}},
    {"a bold run of one word moves down from the pen",
     60,
     L"a <b>Guide</b>.",
     {{L"a ", 0, 10}, {L"Guide", 0, 23}, {L".", 40, 23}}},
    {"a Korean particle stays with its bold noun",
     140,
     L"자세한 내용은 <b>빠른 시작 설명서</b>를 참조하십시오.",
     {{L"자세한 내용은 ", 0, 10}, {L"빠른 시작 ", 56, 10}, {L"설명서", 0, 23}, {L"를 참조하십시오.", 24, 23}}},
    {"zh: 。 after a tag never starts a line: the ideograph before it goes down",
     75,
     L"请参阅<b>快速入门指南</b>。",
     {{L"请参阅", 0, 10}, {L"快速入门指", 21, 10}, {L"南", 0, 23}, {L"。", 8, 23}}},
    {"ja: 「 before a tag never ends a line, 」 after one never starts it",
     33,
     L"ボタン「<b>次へ</b>」を押す",
     {{L"ボタン", 0, 10}, {L"「", 0, 23}, {L"次へ", 7, 23}, {L"」", 23, 23}, {L"を押す", 0, 36}}},
    {"ja: where a line may break at the tag, it breaks there",
     33,
     L"ボタンを<b>次へ</b>",
     {{L"ボタンを", 0, 10}, {L"次へ", 0, 23}}},
    {"ja: a word joiner after a tag holds the runs together",
     66,
     L"この製品は<b>転\u2060送</b>\u2060ツ\u2060ー\u2060ルです。",
     {{L"この製品は", 0, 10}, {L"転送", 0, 23}, {L"ツールです。", 16, 23}}},
    {"a word across three runs goes down whole",
     45,
     L"aa <b>b</b><i>c</i>d e",
     {{L"aa ", 0, 10}, {L"b", 0, 23}, {L"c", 8, 23}, {L"d e", 15, 23}}},
    {"an &nbsp; at the end of a run joins the next",
     100,
     L"go <b>Windows&nbsp;</b>XP now",
     {{L"go ", 0, 10}, {L"Windows ", 0, 23}, {L"XP ", 64, 23}, {L"now", 0, 36}}},
    {"a blank after the tag still breaks there",
     150,
     L"see the <b>Quick Guide</b> now",
     {{L"see the ", 0, 10}, {L"Quick Guide", 56, 10}, {L" ", 144, 10}, {L"now", 0, 23}}},
    {"a joined word longer than a line breaks at the tag, as it must",
     73,
     L"x <b>abcdef</b>ijklmnop",
     {{L"x ", 0, 10}, {L"abcdef", 14, 10}, {L"ijklmnop", 0, 23}}},
};

TEST_F(MarkupLineBreakTest, KeepsWordsWholeAcrossTags)
{
    for (const JoinRow& row : kJoinRows) {
        SCOPED_TRACE(row.name);
        window.client = {0, 0, row.width, 200};
        Show(row.markup);
        ExpectLines(LinesOf(surface), row.lines);
    }
}

// The word that moves down is drawn as its run draws it: in the run's font
// and colours, and the text after the tag in its own.
TEST_F(MarkupLineBreakTest, AWordMovedDownKeepsItsRunsLook)
{
    window.client = {0, 0, 150, 100};
    Show(L"see the <font color=\"#FF0000\"><b>Quick Guide</b></font>.");
    ASSERT_EQ(surface.texts.size(), 4u);
    const DrawnText& guide = surface.texts[2];
    EXPECT_EQ(guide.text, L"Guide");
    EXPECT_EQ(guide.font.lfWeight, kFontWeightBold);
    EXPECT_EQ(guide.color, 0x0000FFu);
    const DrawnText& stop = surface.texts[3];
    EXPECT_EQ(stop.text, L".");
    EXPECT_EQ(stop.font.lfWeight, kFontWeightNormal);
    EXPECT_EQ(stop.color, 0u);
}

}  // namespace
