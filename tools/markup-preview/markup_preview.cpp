// markup-preview: shows how the markup control draws a text.
//
// Makes a window of its own holding one markup control of the given client
// size, sets font, colours and centring as the wizard does, then asks the
// control to print itself (WM_PRINT) into a 32-bit DIB and writes that as a
// BMP file. On standard output, one line each:
//   link I LEFT TOP RIGHT BOTTOM TARGET   every link record, client pixels
//   text-top N / text-bottom N            the laid-out block without centring;
//                                         the text fits when text-bottom <= H
//   print-result N                        what WM_PRINT returned
//   hand-cursor none | WxH hotspot X,Y    the links' hand cursor, if any
//   text-units N                          the text's length in UTF-16 units
//   gdi-call NAME N                       the GDI calls behind both passes
//                                         (tools/support/gdi_call_counter.h):
//                                         the work a text costs, by count
//   drawn x=X y=Y lf.FIELD=N... tm.FIELD=N... face="F" text="T"
//                                         each text drawn (its first 40 units;
//                                         the first 64 draws) with the font it
//                                         was drawn in: the LOGFONT and metrics
//                                         GDI gives back for the DC's font, and
//                                         the DC's face (tools/support/drawn_fonts.h)
// With --check-repaint the control prints itself once more into a canvas of
// another colour and reports whether the copy matched and how many GDI
// objects the repaint left behind.

#include "markup/markup_static.h"
#include "markup/win32/hand_cursor.h"
#include "markup/win32/markup_static_window.h"
#include "markup/win32/system_colors.h"
#include "tools/support/dib_canvas.h"
#include "tools/support/drawn_fonts.h"
#include "tools/support/gdi_call_counter.h"
#include "tools/support/gdi_census.h"
#include "tools/support/utf8.h"
#include "win/gdi.h"
#include "win/owned.h"
#include "win/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The id the wizard gives each of its markup controls.
constexpr UINT kControlId = 200;

const wchar_t kUsage[] = L"usage: markup-preview (--text T | --text-file F.utf8) --out F.bmp [--size WxH]\n"
                         L"       [--face NAME] [--height N] [--weight N] [--italic] [--underline]\n"
                         L"       [--strikeout] [--charset N] [--color C] [--bkcolor C]\n"
                         L"       [--vcenter] [--print-flags N] [--check-repaint]\n";

struct Options {
    std::wstring text;
    bool haveText = false;
    std::wstring textFile;
    std::wstring out;
    int width = 400;
    int height = 100;
    std::wstring face = L"Arial";
    int fontHeight = 16;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = DEFAULT_CHARSET;
    std::wstring color;
    std::wstring bkColor;
    bool vcenter = false;
    LPARAM printFlags = PRF_CLIENT;
    bool checkRepaint = false;
};

bool ParseInt(const wchar_t* s, long long low, long long high, long long& out)
{
    if (!s || !*s) return false;
    wchar_t* end = nullptr;
    const long long v = std::wcstoll(s, &end, 0);
    if (*end != L'\0' || v < low || v > high) return false;
    out = v;
    return true;
}

bool ParseSize(const wchar_t* s, int& width, int& height)
{
    const wchar_t* x = s ? std::wcschr(s, L'x') : nullptr;
    if (!x) return false;
    long long w = 0, h = 0;
    if (!ParseInt(std::wstring(s, x).c_str(), 1, 8192, w) || !ParseInt(x + 1, 1, 8192, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ParseArguments(int argc, wchar_t** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring a = argv[i];
        const wchar_t* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        if (a == L"--vcenter") {
            o.vcenter = true;
            continue;
        }
        if (a == L"--check-repaint") {
            o.checkRepaint = true;
            continue;
        }
        bool* style = a == L"--italic"      ? &o.italic
                      : a == L"--underline" ? &o.underline
                      : a == L"--strikeout" ? &o.strikeOut
                                            : nullptr;
        if (style) {
            *style = true;
            continue;
        }
        if (!value) return false;
        ++i;
        if (a == L"--text") {
            o.text = value;
            o.haveText = true;
        } else if (a == L"--text-file") {
            o.textFile = value;
        } else if (a == L"--out") {
            o.out = value;
        } else if (a == L"--size") {
            if (!ParseSize(value, o.width, o.height)) return false;
        } else if (a == L"--face") {
            if (std::wcslen(value) >= LF_FACESIZE) return false;
            o.face = value;
        } else if (a == L"--height") {
            if (!ParseInt(value, -1000, 1000, n)) return false;
            o.fontHeight = static_cast<int>(n);
        } else if (a == L"--weight") {
            if (!ParseInt(value, 0, 1000, n)) return false;
            o.weight = static_cast<int>(n);
        } else if (a == L"--charset") {
            if (!ParseInt(value, 0, 255, n)) return false;
            o.charSet = static_cast<int>(n);
        } else if (a == L"--color") {
            o.color = value;
        } else if (a == L"--bkcolor") {
            o.bkColor = value;
        } else if (a == L"--print-flags") {
            if (!ParseInt(value, 0, 0xFFFFFFFFLL, n)) return false;
            o.printFlags = static_cast<LPARAM>(n);
        } else {
            return false;
        }
    }
    // Exactly one source of text, and somewhere to put the picture.
    return o.haveText != !o.textFile.empty() && !o.out.empty();
}

bool ReadUtf8File(const std::wstring& path, std::wstring& text)
{
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return false;
    std::string bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) return false;
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0) bytes.erase(0, 3);
    text.clear();
    if (bytes.empty()) return true;
    text = support::FromUtf8(bytes);
    return !text.empty();
}

// Output goes out as UTF-8, so targets in any language come through.
void PrintLine(const std::wstring& line)
{
    const std::string utf8 = support::ToUtf8(line + L"\n");
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// "none", or the cursor's size and hot spot: proof that the copy is a live
// cursor after its module was released.
std::wstring DescribeCursor(HCURSOR cursor)
{
    ICONINFO info = {};
    if (!cursor || !::GetIconInfo(reinterpret_cast<HICON>(cursor), &info)) return cursor ? L"invalid" : L"none";
    win::Bitmap mask(info.hbmMask);
    win::Bitmap color(info.hbmColor);
    BITMAP bm = {};
    ::GetObjectW(info.hbmMask, sizeof(bm), &bm);
    // A monochrome cursor keeps its AND and XOR masks one above the other.
    const int height = color ? bm.bmHeight : bm.bmHeight / 2;
    wchar_t text[64];
    std::swprintf(text, 64, L"%dx%d hotspot %lu,%lu", bm.bmWidth, height, static_cast<unsigned long>(info.xHotspot),
                  static_cast<unsigned long>(info.yHotspot));
    return text;
}

// One "drawn" line. The flags read 0 or 1, however GDI sets them.
std::wstring DescribeDrawn(const support::DrawnText& d)
{
    const LOGFONTW& lf = d.font;
    const TEXTMETRICW& tm = d.metrics;
    wchar_t line[512];
    std::swprintf(line, 512,
                  L"drawn x=%d y=%d lf.height=%ld lf.weight=%ld lf.italic=%d lf.underline=%d lf.strikeout=%d "
                  L"lf.charset=%d tm.height=%ld tm.ascent=%ld tm.descent=%ld tm.weight=%ld tm.italic=%d "
                  L"tm.underlined=%d tm.struckout=%d tm.charset=%d face=\"%ls\" text=\"",
                  d.x, d.y, static_cast<long>(lf.lfHeight), static_cast<long>(lf.lfWeight), lf.lfItalic ? 1 : 0,
                  lf.lfUnderline ? 1 : 0, lf.lfStrikeOut ? 1 : 0, lf.lfCharSet, static_cast<long>(tm.tmHeight),
                  static_cast<long>(tm.tmAscent), static_cast<long>(tm.tmDescent), static_cast<long>(tm.tmWeight),
                  tm.tmItalic ? 1 : 0, tm.tmUnderlined ? 1 : 0, tm.tmStruckOut ? 1 : 0, tm.tmCharSet, d.face.c_str());
    return line + d.text + L"\"";
}

int Run(const Options& o)
{
    std::wstring text = o.text;
    if (!o.textFile.empty() && !ReadUtf8File(o.textFile, text)) {
        std::fwprintf(stderr, L"markup-preview: cannot read %ls\n", o.textFile.c_str());
        return 1;
    }

    markup_win32::InstallSystemColors();
    // Counted first, then witnessed: the witness calls on to the counter.
    const std::string notCounted = support::CountGdiCalls();
    const std::string notWitnessed = support::WitnessDrawnText();
    const support::GdiCallCounts callsBefore = support::TakeGdiCallCounts();
    // The control lays out only while visible: the frame is shown, but off
    // the desktop, so nothing flashes on a designer's screen.
    win::Window frame;
    const RECT frameRect = {-20000, -20000, -20000 + o.width, -20000 + o.height};
    if (!frame.Create(WS_EX_TOOLWINDOW, L"markup-preview", WS_POPUP | WS_VISIBLE, frameRect, nullptr)) {
        std::fwprintf(stderr, L"markup-preview: cannot create the window\n");
        return 1;
    }
    markup_win32::MarkupStaticWindow control;
    // Loaded the way every control loads its own; the module is gone again
    // by the time the copy is looked at.
    const win::Cursor handCursor = markup_win32::LoadHandCursor();
    const RECT childRect = {0, 0, o.width, o.height};
    if (!control.Create(L"", WS_CHILD | WS_VISIBLE, childRect, frame.hwnd(), kControlId)) {
        std::fwprintf(stderr, L"markup-preview: cannot create the markup control\n");
        return 1;
    }

    LOGFONTW lf = {};
    lf.lfHeight = o.fontHeight;
    lf.lfWeight = o.weight;
    lf.lfItalic = o.italic ? TRUE : FALSE;
    lf.lfUnderline = o.underline ? TRUE : FALSE;
    lf.lfStrikeOut = o.strikeOut ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(o.charSet);
    std::wcsncpy(lf.lfFaceName, o.face.c_str(), LF_FACESIZE - 1);
    control.SetLogFont(lf);
    CMarkupStatic& markup = control.Markup();
    if (!o.color.empty()) markup.SetTextColor(o.color.c_str());
    if (!o.bkColor.empty()) markup.SetBkColor(o.bkColor.c_str());

    // A measuring pass gives the block's extent as laid out from the top. It
    // runs in the paint that SetWindowText brings about, or, where the system
    // paints nothing off the desktop, in a print; any later paint starts the
    // figures afresh, so they are read at once.
    control.SetVerticalCenter(true);
    control.SetWindowText(text);
    if (markup.IsRecalcPending()) {
        support::DibCanvas scratch(o.width, o.height);
        scratch.Fill(RGB(0, 0, 0));
        control.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(scratch.dc()), PRF_CLIENT);
    }
    const int textTop = markup.TextTop();
    const int textBottom = markup.TextBottom();

    // What is drawn from here on is the picture's layout, and only that.
    support::ForgetDrawnText();
    control.SetVerticalCenter(o.vcenter);
    control.SetWindowText(text);
    support::DibCanvas canvas(o.width, o.height);
    canvas.Fill(RGB(0, 0, 0));
    if (!canvas.ok()) {
        std::fwprintf(stderr, L"markup-preview: cannot make a %dx%d picture\n", o.width, o.height);
        return 1;
    }
    const LRESULT printResult = control.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()), o.printFlags);
    const support::GdiCallCounts calls = support::TakeGdiCallCounts() - callsBefore;
    if (!canvas.Save(o.out.c_str())) {
        std::fwprintf(stderr, L"markup-preview: cannot write %ls\n", o.out.c_str());
        return 1;
    }

    const auto& links = markup.Links();
    wchar_t line[128];
    for (size_t i = 0; i < links.size(); ++i) {
        const PixelRect& r = links[i].rect;
        std::swprintf(line, 128, L"link %u %d %d %d %d ", static_cast<unsigned>(i), r.left, r.top, r.right, r.bottom);
        PrintLine(line + links[i].target);
    }
    std::swprintf(line, 128, L"text-top %d", textTop);
    PrintLine(line);
    std::swprintf(line, 128, L"text-bottom %d", textBottom);
    PrintLine(line);
    std::swprintf(line, 128, L"print-result %lld", static_cast<long long>(printResult));
    PrintLine(line);
    std::swprintf(line, 128, L"hand-cursor %ls", DescribeCursor(handCursor.get()).c_str());
    PrintLine(line);
    std::swprintf(line, 128, L"text-units %lu", static_cast<unsigned long>(text.size()));
    PrintLine(line);
    for (int i = 0; i < support::kGdiCallCount; ++i) {
        std::swprintf(line, 128, L" %ld", calls.n[i]);
        PrintLine(L"gdi-call " + support::FromUtf8(support::kGdiCallNames[i]) + line);
    }
    if (!notCounted.empty()) PrintLine(L"gdi-call not-counted " + support::FromUtf8(notCounted));
    for (const support::DrawnText& d : support::DrawnTexts()) PrintLine(DescribeDrawn(d));
    if (!notWitnessed.empty()) PrintLine(L"drawn not-witnessed " + support::FromUtf8(notWitnessed));

    if (o.checkRepaint) {
        // Painted over a canvas of another colour, a copy of the cache looks
        // the same; a repaint must leave no GDI object behind.
        support::DibCanvas other(o.width, o.height);
        other.Fill(RGB(255, 0, 255));
        const long before = support::CountGdiObjects();
        const long liveBefore = win::LiveGdiHandles();
        control.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(other.dc()), PRF_CLIENT);
        const long after = support::CountGdiObjects();
        const long liveAfter = win::LiveGdiHandles();
        const bool same = other.ok() && std::memcmp(other.pixels(), canvas.pixels(), canvas.bytes()) == 0;
        PrintLine(same ? L"repaint same" : L"repaint different");
        std::swprintf(line, 128, L"repaint-gdi-objects %ld", after - before);
        PrintLine(line);
        std::swprintf(line, 128, L"repaint-owned-handles %ld", liveAfter - liveBefore);
        PrintLine(line);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fputws(kUsage, stderr);
        return 2;
    }
    return Run(options);
}
