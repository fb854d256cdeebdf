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

}  // namespace
