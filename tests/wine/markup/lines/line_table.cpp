// line_table: lines drawn by the markup control, each compared word by word
// with the same line drawn by the platform alone, one ExtTextOutW for each
// stretch of one font, the next stretch starting where the drawing of the
// one before ended. Every word must start within 1 px of where that call
// puts it. Run under Wine by markup_gdi_checks.sh; one line per word and
// one verdict per row:
//   row NAME ok|FAIL: N words, worst D px
// Exit code 0 when every row holds.

#include "markup/win32/markup_static_window.h"
#include "markup/win32/system_colors.h"
#include "tools/support/console_text.h"
#include "tools/support/dib_canvas.h"
#include "tools/support/drawn_text.h"
#include "tools/support/utf8.h"
#include "win/gdi.h"
#include "win/window.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 2600;  // room for the longest row on one line
constexpr int kHeight = 48;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr int kRegular = 400;  // the control draws plain runs at 400, bold ones at 700
constexpr int kBold = 700;

// One run of a single font, drawn by the reference with one ExtTextOutW call that starts where the
// previous run's drawing ended.
struct Stretch {
    int weight;
    const wchar_t* text;
};

// The markup goes to the control, while stretches spell out by hand how that markup is drawn as
// runs. Nothing derives the one from the other, so editing a row's markup means editing its
// stretches to match.
struct Row {
    const char* name;
    const wchar_t* face;
    int height;
    int baseWeight;  // the owner's font: body 500, labels 550
    const wchar_t* markup;
    std::vector<Stretch> stretches;  // the markup's runs as drawn, in order
};

// Cycles through the ten words four times, joined by single spaces. Only the last word (i = 39,
// "files,") has no space after it, so the line carries no trailing space.
std::wstring FortyWords()
{
    std::wstring words;
    const wchar_t* some[] = {L"Open", L"the", L"software", L"on", L"both", L"PCs", L"to", L"move", L"your", L"files,"};
    for (int i = 0; i < 40; ++i) words += std::wstring(some[i % 10]) + (i < 39 ? L" " : L"");
    return words;
}

std::vector<Row> Rows()
{
    // This is static because each row stores forty.c_str() in the vector it returns. A local
    // string would leave those pointers dangling once Rows returns.
    static const std::wstring forty = FortyWords();
    return {
        {"a quoted name followed by a word",
         L"Arial",
         16,
         500,
         L"refer to the \u201CMinimum System Requirements\u201D located in the <b>Quick Start Guide</b>.",
         {{kRegular, L"refer to the \u201CMinimum System Requirements\u201D located in the "},
          {kBold, L"Quick Start Guide"},
          {kRegular, L"."}}},
        {"a label from regular to bold",
         L"Arial",
         15,
         550,
         L"Avviare <b>Trasferimento</b> dati Windows",
         {{kRegular, L"Avviare "}, {kBold, L"Trasferimento"}, {kRegular, L" dati Windows"}}},
        {"a long Cyrillic word before a short bold one, 16 px",
         L"Arial",
         16,
         500,
         L"\u044D\u0442\u043E\u0433\u043E \u043A\u043E\u043C\u043F\u044C\u044E\u0442\u0435\u0440\u0430 "
         L"<b>\u043D\u0435</b> "
         L"\u043F\u043E\u0434\u0434\u0435\u0440\u0436\u0438\u0432\u0430\u0435\u0442\u0441\u044F",
         {{kRegular, L"\u044D\u0442\u043E\u0433\u043E \u043A\u043E\u043C\u043F\u044C\u044E\u0442\u0435\u0440\u0430 "},
          {kBold, L"\u043D\u0435"},
          {kRegular, L" \u043F\u043E\u0434\u0434\u0435\u0440\u0436\u0438\u0432\u0430\u0435\u0442\u0441\u044F"}}},
        {"a long Cyrillic word before a short bold one, 17 px",
         L"Arial",
         17,
         500,
         L"\u044D\u0442\u043E\u0433\u043E \u043A\u043E\u043C\u043F\u044C\u044E\u0442\u0435\u0440\u0430 "
         L"<b>\u043D\u0435</b> "
         L"\u043F\u043E\u0434\u0434\u0435\u0440\u0436\u0438\u0432\u0430\u0435\u0442\u0441\u044F",
         {{kRegular, L"\u044D\u0442\u043E\u0433\u043E \u043A\u043E\u043C\u043F\u044C\u044E\u0442\u0435\u0440\u0430 "},
          {kBold, L"\u043D\u0435"},
          {kRegular, L" \u043F\u043E\u0434\u0434\u0435\u0440\u0436\u0438\u0432\u0430\u0435\u0442\u0441\u044F"}}},
        {"a bound name followed by a comma",
         L"Arial",
         17,
         500,
         L"running <b>Windows\u00A0Vista\u00AE</b>, connected by the Varnex\u00A0Corrivane\u00A0Cable, then",
         {{kRegular, L"running "},
          {kBold, L"Windows\u00A0Vista\u00AE"},
          {kRegular, L", connected by the Varnex\u00A0Corrivane\u00A0Cable, then"}}},
        {"a line of 40 words of one font", L"Arial", 17, 500, forty.c_str(), {{kRegular, forty.c_str()}}},
        {"Japanese before a bold stretch",
         L"MS Gothic",
         13,
         500,
         L"Microsoft Windows \u8EE2\u9001\u30C4\u30FC\u30EB <b>\u30BD\u30D5\u30C8\u30A6\u30A7\u30A2</b>\u3092"
         L"\u30A4\u30F3\u30B9\u30C8\u30FC\u30EB",
         {{kRegular, L"Microsoft Windows \u8EE2\u9001\u30C4\u30FC\u30EB "},
          {kBold, L"\u30BD\u30D5\u30C8\u30A6\u30A7\u30A2"},
          {kRegular, L"\u3092\u30A4\u30F3\u30B9\u30C8\u30FC\u30EB"}}},
    };
}

LOGFONTW FontOf(const wchar_t* face, int height, int weight)
{
    // Zeroing the struct keeps lfFaceName terminated even when wcsncpy stops at LF_FACESIZE - 1
    // characters. A positive lfHeight asks for that cell height, not that character height.
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;  // as the wizard's fonts
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

void Print(const std::wstring& line)
{
    support::PrintLine(line);
}
using support::Format;

// This measures on a 1x1 scratch canvas so nothing lands on either picture. Its result serves only
// as a hint for where to search for a word, never as the answer.
int MeasuredWidth(HFONT font, const std::wstring& text)
{
    support::DibCanvas scratch(1, 1);
    win::SelectScope use(scratch.dc(), font);
    SIZE size = {};
    ::GetTextExtentPoint32W(scratch.dc(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The row drawn by the control, as the wizard's markup windows draw: black on
// white, from the top left of a control wide enough for one line.
bool DrawByControl(const Row& row, HWND parent, support::DibCanvas& canvas)
{
    // The control is a local and lives only for this call. Its picture survives in canvas, which
    // is what the caller compares.
    markup_win32::MarkupStaticWindow control;
    const RECT rect = {0, 0, kWidth, kHeight};
    if (!control.Create(L"", WS_CHILD | WS_VISIBLE, rect, parent, 200)) return false;
    control.SetLogFont(FontOf(row.face, row.height, row.baseWeight));
    control.SetTextColor(RGB(0, 0, 0));
    control.SetBkColor(RGB(255, 255, 255));
    control.SetWindowText(row.markup);
    canvas.Fill(RGB(255, 255, 255));
    // The control draws through WM_PRINT into the canvas's own DC, so the frame being off the
    // desktop does not matter. GdiFlush makes sure batched GDI work has reached the DIB before its
    // pixels are read.
    control.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    ::GdiFlush();
    return true;
}

bool CheckRow(const Row& row, HWND parent)
{
    support::DibCanvas drawn(kWidth, kHeight);
    support::DibCanvas alone(kWidth, kHeight);
    if (!DrawByControl(row, parent, drawn)) {
        Print(Format(L"row %hs FAIL: the control could not be made", row.name));
        return false;
    }
    // The first baseline lies one ascent of the owner's font below the top.
    const win::Font base = win::CreateFontFrom(FontOf(row.face, row.height, row.baseWeight));
    TEXTMETRICW tm = {};
    {
        support::DibCanvas scratch(1, 1);
        win::SelectScope use(scratch.dc(), base.get());
        ::GetTextMetricsW(scratch.dc(), &tm);
    }
    const int baseline = tm.tmAscent;

    alone.Fill(RGB(255, 255, 255));
    // This is the x where the next reference stretch starts. It grows by the advance read from
    // each stretch's drawing, not by its measured extent.
    int pen = 0;
    int words = 0, worst = 0;
    bool ok = true;
    for (const Stretch& stretch : row.stretches) {
        const win::Font font = win::CreateFontFrom(FontOf(row.face, row.height, stretch.weight));
        const std::wstring text = stretch.text;
        {
            win::SelectScope use(alone.dc(), font.get());
            ::SetTextAlign(alone.dc(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
            ::SetBkMode(alone.dc(), TRANSPARENT);
            ::SetTextColor(alone.dc(), RGB(0, 0, 0));
            ::ExtTextOutW(alone.dc(), pen, baseline, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
            ::GdiFlush();
        }
        // Words are split only on U+0020. A no-break space (U+00A0) keeps "Windows Vista®" as one
        // word, and the Japanese stretches, having no spaces, count as one word each. Runs of
        // spaces are skipped one at a time.
        for (size_t start = 0; start < text.size();) {
            if (text[start] == L' ') {
                ++start;
                continue;
            }
            size_t end = text.find(L' ', start);
            if (end == std::wstring::npos) end = text.size();
            const std::wstring word = text.substr(start, end - start);
            // Example: for " dati Windows" at pen p, the word "dati" starts at index 1. Its hint
            // is p plus the extent of " ", and the search looks within 24 px of it.
            const int hint = pen + MeasuredWidth(font.get(), text.substr(0, start));
            const support::FoundText one = support::LocateDrawn(alone, kWhite, font.get(), word, baseline, hint, 24);
            // The control's picture is searched around where the word was actually found in the
            // reference (one.x), not around the hint. The offset therefore compares the two
            // drawings, not the drawing with the measurement.
            const support::FoundText control =
                support::LocateDrawn(drawn, kWhite, font.get(), word, baseline, one.x, 24);
            ++words;
            const int off = control.x - one.x;
            // Within 1 px either way: reference x = 120 with control x = 121 gives off = 1, which
            // is ok; 122 fails. A word missing from either picture fails whatever its offset.
            const bool wordOk = one.found && control.found && off >= -1 && off <= 1;
            // worst keeps the signed offset of the greatest size. Offsets 1, -2, 1 leave -2.
            // Not-found words take part too.
            if (std::abs(off) > std::abs(worst)) worst = off;
            std::wstring line =
                Format(L"word \"%ls\": one call x=%d, the control x=%d", word.c_str(), one.x, control.x);
            if (!one.found) line += L" (not found in the one call's picture)";
            if (!control.found)
                line += Format(L" (not drawn there as the font draws it: %d pixels differ)", control.differ);
            Print(L"  " + line + (wordOk ? L" ok" : L" FAIL"));
            ok = ok && wordOk;
            start = end;
        }
        int advance = 0;
        // Without the advance, the next stretch's start is unknown. The row then ends here with
        // its own FAIL line, and no "N words, worst D px" verdict is printed.
        if (!support::DrawnAdvance(font.get(), text, advance)) {
            Print(Format(L"row %hs FAIL: where the drawing of \"%ls\" ends cannot be read", row.name, text.c_str()));
            return false;
        }
        pen += advance;
    }
    Print(Format(L"row %hs %ls: %d words, worst %d px", row.name, ok ? L"ok" : L"FAIL", words, worst));
    return ok;
}

}  // namespace

int wmain()
{
    markup_win32::InstallSystemColors();
    // The control lays out only while visible; the frame is off the desktop.
    win::Window frame;
    // The frame is exactly kWidth by kHeight, the same as the control and both canvases. It is
    // placed far off the desktop but stays WS_VISIBLE.
    const RECT frameRect = {-20000, -20000, -20000 + kWidth, -20000 + kHeight};
    if (!frame.Create(WS_EX_TOOLWINDOW, L"line_table", WS_POPUP | WS_VISIBLE, frameRect, nullptr)) {
        Print(L"FAIL: cannot create the frame window");
        return 1;
    }
    bool ok = true;
    // CheckRow comes first in the expression so that every row is checked and printed even after
    // an earlier row has failed.
    for (const Row& row : Rows()) ok = CheckRow(row, frame.hwnd()) && ok;
    std::fflush(stdout);
    // Exit 0 only when each row's CheckRow returned true; a missing frame window has already
    // exited with 1.
    return ok ? 0 : 1;
}
