// fitcheck: does every text of every language fit its place in the wizard?
//
// Reads the very string tables that ship (this program links the same
// resources as Setup.exe), picks each language's fonts the way the program
// does at start-up, and lays every text out with the real markup control
// and the real fonts. The rules, for every language alike:
//   body (160 204 205 210 206 141 137)  no line left undrawn at the bottom of
//                                       the 393 x 169 body, in the height the
//                                       wizard's own rule gives the body on
//                                       its page (BodyFontHeightOn)
//   step labels (211 212 213)           the whole block inside 148/143/138 x 50
//   headings (214..218)                 inside their box, x 232 to 612
//   status line (219)                   inside its box, x 470 to 612, where the
//                                       buttons' right edge (608) is
//   captions (201 202 207 208 209)      inside the 100-px buttons, with the
//                                       margins of a push button's frame and
//                                       focus rectangle, in the font the
//                                       buttons draw with: asked of a button
//                                       made as the wizard makes its (none of
//                                       its own: the system font)
//   any markup text                     no single word wider than its box
//                                       (the control never breaks inside one),
//                                       a word written across a tag counted
//                                       whole; no drawn line breaks where no
//                                       blank is and no break is allowed, so
//                                       none starts with a full stop, a comma
//                                       or a particle joined to the word
//                                       before it
//   Chinese and Japanese markup texts   no drawn line starts with a character
//                                       that may not start a line, or ends
//                                       with one that may not end a line, and
//                                       no line breaks inside a Latin word
//   Chinese and Japanese bodies         no paragraph ends in a line of two
//                                       characters or fewer
//   any markup text                     no line starts with the second half
//                                       of a name the catalogue binds; every
//                                       word drawn as TextOutW draws it alone;
//                                       each space between two words on a line
//                                       within 1 px of the font's own as one
//                                       call of the platform draws it (across
//                                       a change of font too), and no line
//                                       broken before a word that would fit
//                                       after it as drawn
//   step labels                         a name of the catalogue's table that
//                                       fits on one line of its label is one
//                                       of the table's label names, and no
//                                       line starts inside it there
// One line per language and text with the figures and the lines as drawn; a
// "FAIL" line for each fault. It also checks that the faces the program asks
// for resolve to the fonts that stand in for them, since otherwise it
// measures the wrong fonts; that its reading of line breaks tells sound
// lines from faulty ones, and widows and split names too; that a few texts
// with words written across tags, laid out at every width of a range, never
// break such a word; that seeded texts with a widow and a split name (in a
// body and in a step label), and a seeded caption that fits the dialog's
// font but not the buttons' own, are found faulty; and that its reading of
// lines as drawn finds a blank drawn 3 px wider and lines broken short. Exit
// code 0 when everything is right, 1 otherwise.

#include "markup/entity_table.h"
#include "markup/line_break_class.h"
#include "markup/markup_plain_text.h"
#include "markup/markup_static.h"
#include "markup/next_word.h"
#include "markup/win32/gdi_conversions.h"
#include "markup/win32/gdi_markup_surface.h"
#include "markup/win32/system_colors.h"
#include "markup/win32/win32_link_platform.h"
#include "markup/win32/win32_window_services.h"
#include "system/language_choice.h"
#include "system/string_catalogue.h"
#include "system/string_ids.h"
#include "system/win32/resource_string_source.h"
#include "tests/resources/protected_names.h"
#include "tools/support/console_text.h"
#include "tools/support/dib_canvas.h"
#include "tools/support/drawn_text.h"
#include "tools/support/utf8.h"
#include "win/control.h"
#include "win/gdi.h"
#include "win/owned.h"
#include "win/resource_bytes.h"
#include "win/win32.h"
#include "win/window.h"
#include "wizard/body_font.h"
#include "wizard/win32/wizard_buttons.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

struct Language {
    const char* tag;
    LangId reaching;  // the LangId that start-up produces for it
};

// Every table of the catalogue, by the value that reaches it.
const Language kLanguages[] = {
    {"da", 0x0406}, {"de", 0x0407}, {"en", 0x0409},    {"es", 0x040A},    {"fr", 0x040C},    {"fr-CA", 0x0C0C},
    {"it", 0x0410}, {"ja", 0x0411}, {"ko", 0x0412},    {"nl", 0x0413},    {"pt-BR", 0x0416}, {"pt-PT", 0x0816},
    {"ru", 0x0419}, {"sv", 0x041D}, {"zh-CN", 0x0804}, {"zh-HK", 0x0C04}, {"zh-TW", 0x0404},
};

// The wizard's geometry, in client pixels.
constexpr int kBodyWidth = 625 - 232;
constexpr int kBodyHeight = 417 - 248;
constexpr int kHeadingLeft = 232;
constexpr int kStatusLeft = 470;
constexpr int kLineRight = 612;  // right edge of the heading's and the status line's boxes
constexpr int kButtonWidth = kNextButtonRect.right - kNextButtonRect.left;
constexpr UINT kWizardTemplateId = 102;
constexpr int kRightSlack = 2;  // a line stays this far short of its box's right edge
// A push button's frame and focus rectangle take a few pixels on each side.
constexpr int kButtonPadding = 8;

constexpr int kHeadingWeight = 650;
constexpr int kStatusWeight = 700;
constexpr int kLabelWeight = 550;
constexpr int kBodyWeight = 500;

struct StepLabel {
    StringId id;
    int width;
    int height;
};
const StepLabel kLabels[] = {{211, 195 - 47, 50}, {212, 195 - 52, 50}, {213, 195 - 57, 50}};

// Each body with the heading of the page that shows it, which the wizard's
// rule sizes the body by.
struct PageBody {
    StringId id;
    int heading;  // 0: none
};
const PageBody kBodies[] = {{160, 214}, {204, 0}, {205, 216}, {210, 216}, {206, 215}, {141, 218}, {137, 217}};
const StringId kHeadings[] = {214, 215, 216, 217, 218};
const StringId kCaptions[] = {201, 202, 207, 208, 209};

// The faces the program asks for and the font that must answer for each on
// the test machines.
struct FaceExpectation {
    const wchar_t* asked;
    const wchar_t* resolved;
};
const FaceExpectation kFaces[] = {
    {L"Arial", L"Liberation Sans"},
    {L"MS Gothic", L"IPAGothic"},
    {L"Arial Unicode MS", L"WenQuanYi Micro Hei"},
    {L"MS Shell Dlg", L"Tahoma"},
};

int g_failures = 0;

void Print(const std::wstring& line)
{
    support::PrintLine(line);
}
using support::Format;

LOGFONTW MakeLogFont(const std::wstring& face, int height, int weight)
{
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    std::wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return lf;
}

// The names of the font file that GDI picked for lf. The family name is the
// one asked for when a replacement answered, so the face and full names of
// the file itself are what tell.
std::wstring ResolvedNames(const LOGFONTW& lf)
{
    win::WindowDC screen(nullptr);
    const win::Font font = win::CreateFontFrom(lf);
    win::SelectScope use(screen.get(), font.get());
    const UINT size = ::GetOutlineTextMetricsW(screen.get(), 0, nullptr);
    if (size == 0) return L"(no outline font)";
    std::vector<BYTE> buffer(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (!::GetOutlineTextMetricsW(screen.get(), size, otm)) return L"(no outline font)";
    auto name = [&](PSTR offset) {
        return std::wstring(reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<UINT_PTR>(offset)));
    };
    return name(otm->otmpFaceName) + L" / " + name(otm->otmpFullName);
}

// Width of one line as DrawTextW(DT_CALCRECT | DT_SINGLELINE) gives it.
int LineWidth(const LOGFONTW& lf, const std::wstring& text)
{
    win::WindowDC screen(nullptr);
    const win::Font font = win::CreateFontFrom(lf);
    win::SelectScope use(screen.get(), font.get());
    RECT rect = {0, 0, 0, 0};
    ::DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.right - rect.left;
}

int LineWidth(HFONT font, const std::wstring& text)
{
    win::WindowDC screen(nullptr);
    win::SelectScope use(screen.get(), font);
    RECT rect = {0, 0, 0, 0};
    ::DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.right - rect.left;
}

// The font a wizard button draws its caption in.
struct CaptionFont {
    bool own = false;  // the button has a font of its own (WM_GETFONT)
    LOGFONTW lf = {};  // that font's description

    // A font of its own, or the stock system font that a button given
    // none draws with.
    int Width(const std::wstring& text) const
    {
        if (!own) return LineWidth(static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)), text);
        const win::Font font = win::CreateFontFrom(lf);
        return LineWidth(font.get(), text);
    }

    std::wstring Described() const
    {
        LOGFONTW shown = lf;
        if (!own) ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(shown), &shown);
        return Format(L"%ls \"%ls\" height %ld weight %ld", own ? L"its own" : L"none of its own, the system font",
                      shown.lfFaceName, shown.lfHeight, shown.lfWeight);
    }
};

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Asked of a button made as the wizard makes its, on a dialog made from
// the wizard's template: the dialog's font goes only to the controls of
// the template, and the wizard's buttons are not among them.
bool AskCaptionFont(CaptionFont& out)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(
        win::ReadResourceBytes(module, RT_DIALOG, MAKEINTRESOURCEW(kWizardTemplateId)).data);
    const HWND dialog =
        dialogTemplate ? ::CreateDialogIndirectParamW(module, dialogTemplate, nullptr, &NoDialogProc, 0) : nullptr;
    if (!dialog) return false;
    bool made = false;
    {
        win::Button button;
        made = button.Create(L"", kWizardButtonStyle, kNextButtonRect, dialog, kNextButtonId);
        const auto font = made ? reinterpret_cast<HFONT>(button.SendMessage(WM_GETFONT)) : nullptr;
        out.own = font != nullptr;
        if (font) ::GetObjectW(font, sizeof(out.lf), &out.lf);
    }
    ::DestroyWindow(dialog);
    return made;
}

// The widest word the control would have to place on a line of its own. The
// markup is cut into runs at its tags, as the control cuts it, and each run
// into words by the control's own NextWord: at blanks and line feeds, and in
// Chinese and Japanese text between characters. A word that runs on to the
// end of its run goes on into the next where the control's WordGoesOn says
// so ("<b>Guide</b>."), its parts measured each in its run's font; a BR
// ends it. A plain run is drawn with weight 400, a bold one with 700.
struct Word {
    std::wstring text;
    int width = 0;
};
Word WidestWord(const std::wstring& markup, const std::wstring& face, int height)
{
    const LOGFONTW plain = MakeLogFont(face, height, 400);
    const LOGFONTW bold = MakeLogFont(face, height, 700);
    Word widest;
    Word open;  // the word that ran on to the end of the last run
    bool runsOn = false;
    LineBreakClass last = LineBreakClass::Other;
    int boldDepth = 0;
    std::wstring run;
    auto flush = [&] {
        const std::wstring encoded = EncodeEntities(run);
        run.clear();
        for (size_t pos = 0; pos < encoded.size();) {
            const bool joins = pos == 0 && runsOn && WordGoesOn(last, encoded);
            const MarkupWord read = NextWord(encoded, pos);
            std::wstring text = read.text;
            while (!text.empty() && text.back() == L' ') text.pop_back();
            if (read.text.empty()) continue;
            Word word = joins ? open : Word{};
            word.text += text;
            if (!text.empty()) word.width += LineWidth(boldDepth > 0 ? bold : plain, text);
            if (word.width > widest.width) widest = word;
            open = word;
            runsOn = read.runsOn;
            last = read.lastClass;
        }
    };
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == L'<') {
            const size_t end = markup.find(L'>', i);
            if (end != std::wstring::npos) {
                flush();
                std::wstring tag = markup.substr(i + 1, end - i - 1);
                for (auto& c : tag) c = static_cast<wchar_t>(std::towlower(c));
                if (tag == L"b") ++boldDepth;
                if (tag == L"/b" && boldDepth > 0) --boldDepth;
                if (tag == L"br") runsOn = false;
                i = end;
                continue;
            }
        }
        run += markup[i];
    }
    flush();
    return widest;
}

// One line as the control drew it: every piece of text it drew on one
// baseline, in the order drawn (a line that mixes plain and bold text is
// drawn a run at a time), and each piece with its place, its font and the
// widths that measured it.
struct DrawnPiece {
    int x = 0;
    std::wstring text;
    LOGFONTW font = {};
    std::vector<int> ends;  // the measured width of each prefix
};
struct DrawnLine {
    int baseline = 0;
    std::wstring text;
    std::vector<DrawnPiece> pieces;
};

// The control's GDI surface, noting every line it is asked to draw.
class LineNotingSurface : public markup_win32::GdiMarkupSurface {
public:
    using GdiMarkupSurface::GdiMarkupSurface;

    FontHandle SelectCacheFont(FontHandle font) override
    {
        if (font) ::GetObjectW(reinterpret_cast<HGDIOBJ>(font), sizeof(font_), &font_);
        return GdiMarkupSurface::SelectCacheFont(font);
    }

    void DrawTextAt(int x, int baseline, std::wstring_view text, const int* ends) override
    {
        if (lines_.empty() || lines_.back().baseline != baseline) lines_.push_back(DrawnLine{baseline, {}, {}});
        lines_.back().text += text;
        DrawnPiece piece{x, std::wstring(text), font_, {}};
        if (ends) {
            piece.ends.assign(ends, ends + text.size());
        } else {
            TextExtent extent;
            MeasureTextEnds(text, extent, piece.ends);
        }
        lines_.back().pieces.push_back(std::move(piece));
        const DrawnPiece& noted = lines_.back().pieces.back();
        // The seeded fault: in a stretch of the second line, the word after
        // its first blank drawn 3 px further on, the rest where it belongs,
        // once in a layout.
        const bool seed = seedWiderSpace_ && !seededInPass_ && lines_.size() >= 2 && noted.ends.size() >= text.size();
        const size_t first = seed ? noted.text.find(L' ') : std::wstring::npos;
        const size_t second = first == std::wstring::npos ? first : noted.text.find(L' ', first + 1);
        if (second == std::wstring::npos || second == first + 1 || second + 1 >= noted.text.size() ||
            noted.text[second + 1] == L' ') {
            GdiMarkupSurface::DrawTextAt(x, baseline, text, ends);
            return;
        }
        seededInPass_ = true;
        const size_t cuts[] = {0, first + 1, second + 1, noted.text.size()};
        for (int part = 0; part < 3; ++part) {
            const size_t from = cuts[part], to = cuts[part + 1];
            const int origin = from == 0 ? 0 : noted.ends[from - 1];
            std::vector<int> partEnds;
            for (size_t i = from; i < to; ++i) partEnds.push_back(noted.ends[i] - origin);
            GdiMarkupSurface::DrawTextAt(x + origin + (part == 1 ? 3 : 0), baseline, text.substr(from, to - from),
                                         partEnds.data());
        }
    }

    std::vector<DrawnLine> TakeLines() { return std::exchange(lines_, {}); }

    // Every layout draws a blank inside a stretch of its second line 3 px
    // wider than the font's own (and the next one 3 px narrower), as a
    // faulty drawing would, until told otherwise.
    void SeedWiderSpace(bool on) { seedWiderSpace_ = on; }

    void SetBaselineAlignment() override  // once at the start of every layout
    {
        seededInPass_ = false;
        GdiMarkupSurface::SetBaselineAlignment();
    }

private:
    std::vector<DrawnLine> lines_;
    LOGFONTW font_ = {};
    bool seedWiderSpace_ = false;
    bool seededInPass_ = false;
};

// ---- Lines as the platform draws them
// Where each word (each stretch between blanks) of a drawn line stands is
// read from the control's picture itself: the word drawn alone by one
// ExtTextOutW in its font must match the picture there pixel for pixel,
// within a few pixels of where the control measured it (a word with a pixel
// too many inside it, "M icrosoft", matches nowhere). Then, for every two
// words in a row on a line, the distance from the start of one to the start
// of the next must be, within 1 px, what one call of the platform gives the
// text between them in the fonts it is drawn in: the font's own space as
// drawn, a quoted caption or a bold stretch included, and no gap or overlap
// where a stretch follows another ("<b>Guide</b>.").

bool ParagraphEnds(const std::wstring& markup, const std::vector<DrawnLine>& lines, std::vector<bool>& ends);

// Fonts by their description, each made once.
class FontSet {
public:
    HFONT Of(const LOGFONTW& lf)
    {
        for (const auto& f : fonts_)
            if (std::memcmp(&f.first, &lf, sizeof lf) == 0) return f.second.get();
        fonts_.emplace_back(lf, win::CreateFontFrom(lf));
        return fonts_.back().second.get();
    }

private:
    std::vector<std::pair<LOGFONTW, win::Font>> fonts_;
};

constexpr int kNotRead = INT_MIN;

// How far one call of the platform draws text in the font: the pen after it,
// read from a picture; kNotRead when it cannot be read.
int DrawnWidth(FontSet& fonts, const LOGFONTW& lf, const std::wstring& text)
{
    int advance = 0;
    return support::DrawnAdvance(fonts.Of(lf), text, advance) ? advance : kNotRead;
}

struct PlacedWord {
    size_t piece = 0;
    size_t start = 0, end = 0;  // in the piece's text
    std::wstring text;
    int x = 0;  // where its drawing starts in the picture
    bool found = false;
};

// The drawn width of a line's text from word a to word b: the rest of a's
// piece, the pieces between, and b's piece up to b; kNotRead when a part
// cannot be read.
int DrawnBetween(FontSet& fonts, const DrawnLine& line, const PlacedWord& a, const PlacedWord& b, bool& blank)
{
    const DrawnPiece& pa = line.pieces[a.piece];
    if (a.piece == b.piece) {
        blank = true;  // words of one piece stand between blanks
        return DrawnWidth(fonts, pa.font, pa.text.substr(a.start, b.start - a.start));
    }
    blank = a.end < pa.text.size() || b.start > 0;
    std::vector<std::pair<const LOGFONTW*, std::wstring>> parts = {{&pa.font, pa.text.substr(a.start)}};
    for (size_t m = a.piece + 1; m < b.piece; ++m) {
        parts.push_back({&line.pieces[m].font, line.pieces[m].text});
        blank = blank || line.pieces[m].text.find(L' ') != std::wstring::npos;
    }
    parts.push_back({&line.pieces[b.piece].font, line.pieces[b.piece].text.substr(0, b.start)});
    int width = 0;
    for (const auto& part : parts) {
        const int w = DrawnWidth(fonts, *part.first, part.second);
        if (w == kNotRead) return kNotRead;
        width += w;
    }
    return width;
}

std::vector<std::wstring> DrawnFaults(const support::DibCanvas& page, const std::vector<DrawnLine>& lines,
                                      FontSet& fonts)
{
    constexpr int kLookedAround = 12;  // px either side of where the control measured a word
    std::vector<std::wstring> faults;
    if (!page.ok()) {
        faults.push_back(L"the page could not be drawn to be read: no picture could be made");
        return faults;
    }
    const DWORD background = page.rgb(page.width() - 1, page.height() - 1);
    for (size_t n = 0; n < lines.size(); ++n) {
        const DrawnLine& line = lines[n];
        const unsigned number = static_cast<unsigned>(n + 1);
        std::vector<PlacedWord> words;
        for (size_t p = 0; p < line.pieces.size(); ++p) {
            const DrawnPiece& piece = line.pieces[p];
            if (piece.ends.size() < piece.text.size()) continue;
            for (size_t start = 0; start < piece.text.size();) {
                if (piece.text[start] == L' ') {
                    ++start;
                    continue;
                }
                size_t end = piece.text.find(L' ', start);
                if (end == std::wstring::npos) end = piece.text.size();
                PlacedWord word{p, start, end, piece.text.substr(start, end - start)};
                const int measured = piece.x + (start == 0 ? 0 : piece.ends[start - 1]);
                // The next stretch's cells, filled as it is drawn, cover
                // what this word's glyphs reach out past its advance.
                const bool stretchFollows = end == piece.text.size() && p + 1 < line.pieces.size();
                const int width = stretchFollows ? DrawnWidth(fonts, piece.font, word.text) : -1;
                const support::FoundText found =
                    support::LocateDrawn(page, background, fonts.Of(piece.font), word.text, line.baseline, measured,
                                         kLookedAround, nullptr, width == kNotRead ? -1 : width);
                word.x = found.x;
                word.found = found.found;
                if (!found.found) {
                    faults.push_back(
                        Format(L"line %u: \"%ls\" is not drawn as TextOutW draws it alone (%d pixels differ)", number,
                               word.text.c_str(), found.differ));
                }
                words.push_back(std::move(word));
                start = end;
            }
        }
        for (size_t k = 1; k < words.size(); ++k) {
            const PlacedWord& a = words[k - 1];
            const PlacedWord& b = words[k];
            if (!a.found || !b.found) continue;
            bool blank = false;
            const int drawn = DrawnBetween(fonts, line, a, b, blank);
            if (drawn == kNotRead) {
                faults.push_back(
                    Format(L"line %u: where one call draws \"%ls\" cannot be read", number, a.text.c_str()));
                continue;
            }
            const int off = (b.x - a.x) - drawn;
            if (off >= -1 && off <= 1) continue;
            if (blank) {
                faults.push_back(Format(L"line %u: the space between \"%ls\" and \"%ls\" is %d px %ls than the font's "
                                        L"own as drawn",
                                        number, a.text.c_str(), b.text.c_str(), off < 0 ? -off : off,
                                        off < 0 ? L"narrower" : L"wider"));
            } else {
                faults.push_back(Format(L"line %u: \"%ls\" starts %d px off where the drawing of \"%ls\" ends", number,
                                        b.text.c_str(), off, a.text.c_str()));
            }
        }
    }
    return faults;
}

// The text as the line breaker reads it across tags: the tags left out (a BR
// or an HR as a line feed), entities as their characters, and the word
// joiners kept, which bind the characters on either side without being
// drawn.
std::wstring BreakerText(const std::wstring& markup)
{
    std::wstring text;
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == L'<') {
            const size_t end = markup.find(L'>', i);
            if (end != std::wstring::npos) {
                std::wstring tag = markup.substr(i + 1, end - i - 1);
                for (auto& c : tag) c = static_cast<wchar_t>(std::towlower(c));
                if (tag.rfind(L"br", 0) == 0 || tag.rfind(L"hr", 0) == 0) text += L'\n';
                i = end;
                continue;
            }
        }
        if (markup[i] != L'\r') text += markup[i];
    }
    return DecodeEntities(EncodeEntities(text));
}

// Where each drawn line's first character stands in the breaker's text;
// false when the lines cannot all be found there, in order.
bool LineStarts(const std::wstring& text, const std::vector<DrawnLine>& lines, std::vector<size_t>& starts)
{
    starts.assign(lines.size(), std::wstring::npos);
    size_t at = 0;
    auto passOver = [&](const wchar_t* what) {
        while (at < text.size() && std::wcschr(what, text[at]) != nullptr) ++at;
    };
    const wchar_t joiner[] = {kWordJoiner, 0};
    const wchar_t unmatched[] = {L' ', L'\n', kWordJoiner, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const wchar_t c : lines[i].text) {
            if (c == L' ') {  // a blank drawn, or a line feed drawn as one
                passOver(joiner);
                if (at < text.size() && (text[at] == L' ' || text[at] == L'\n')) ++at;
                continue;
            }
            passOver(unmatched);  // blanks not drawn where lines break
            if (at >= text.size() || text[at] != c) return false;
            if (starts[i] == std::wstring::npos) starts[i] = at;
            ++at;
        }
    }
    return true;
}

// No line may break before a word that would have fitted after it, as the
// line and the word are drawn: the control breaks when a line with the next
// word (and its blank) reaches within 2 px of the box's right edge. Lines
// that end a paragraph are not read; the next line's first word is read as
// the control reads it (NextWord), a word written across a tag, bound by
// word joiners or a chain of Chinese or Japanese characters kept together
// whole.
std::vector<std::wstring> NeedlessBreakFaults(const std::wstring& markup, const std::vector<DrawnLine>& lines,
                                              int boxWidth, FontSet& fonts)
{
    std::vector<bool> ends;
    const std::wstring source = BreakerText(markup);
    std::vector<size_t> starts;
    if (!ParagraphEnds(markup, lines, ends) || !LineStarts(source, lines, starts))
        return {L"the lines drawn are not the text's, in order"};
    std::vector<std::wstring> faults;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        // A blank line (two line feeds in a row) ends nothing and breaks nothing.
        if (ends[i] || lines[i].text.find_first_not_of(L' ') == std::wstring::npos) continue;
        const DrawnLine& next = lines[i + 1];
        const size_t wordStart = next.text.find_first_not_of(L' ');
        size_t pos = starts[i + 1];
        if (wordStart == std::wstring::npos || pos == std::wstring::npos) continue;
        const std::wstring word = NextWord(source, pos).text;
        if (word.empty() || next.text.compare(wordStart, word.size(), word) != 0) continue;
        int width = 0;
        bool read = true;
        for (const DrawnPiece& piece : lines[i].pieces) {
            const int w = DrawnWidth(fonts, piece.font, piece.text);
            read = read && w != kNotRead;
            width += w;
        }
        // The word, piece by piece of the next line.
        size_t offset = 0, wanted = wordStart + word.size();
        for (const DrawnPiece& piece : next.pieces) {
            if (offset >= wanted) break;
            const size_t from = std::max(offset, wordStart) - offset;
            const size_t to = std::min(offset + piece.text.size(), wanted) - offset;
            if (to > from) {
                const int w = DrawnWidth(fonts, piece.font, piece.text.substr(from, to - from));
                read = read && w != kNotRead;
                width += w;
            }
            offset += piece.text.size();
        }
        if (!read) {
            faults.push_back(Format(L"line %u: its width as drawn cannot be read", static_cast<unsigned>(i + 1)));
            continue;
        }
        const int room = boxWidth - lines[i].pieces.front().x - kRightSlack;
        if (width < room) {
            faults.push_back(Format(L"line %u breaks before \"%ls\", which fits after it: the two are %d px as drawn, "
                                    L"of %d",
                                    static_cast<unsigned>(i + 1), word.c_str(), width, room));
        }
    }
    return faults;
}

// Lays texts out with the real control in a box of a given width and a
// height far beyond any text, so that no line is held back: the measured
// bottom is the bottom of the last line. A line is drawn in a box of height
// H exactly when its bottom (baseline + descent) is at most H, so the text
// fits when this bottom is.
//
// The control is put together as the wizard's markup windows put it
// together (the portable control over the Win32 window services, the GDI
// surface and the Win32 link platform, in a visible child window of the
// box's size), except that its surface also notes the lines drawn. Only the
// window's own painting is left out: the layout here is asked for by
// printing into a canvas.
class Layout {
public:
    bool Create()
    {
        markup_win32::InstallSystemColors();
        // The control lays out only while visible; the frame is off the desktop.
        const RECT frameRect = {-20000, -20000, -20000 + 1000, -20000 + kTallHeight};
        return frame_.Create(WS_EX_TOOLWINDOW, L"fitcheck", WS_POPUP | WS_VISIBLE, frameRect, nullptr);
    }

    struct Extent {
        int top = 0;
        int bottom = 0;
        std::vector<DrawnLine> lines;  // laid out from the top
        // Words not drawn as TextOutW draws them, or not where one call of
        // the platform puts them after the word before.
        std::vector<std::wstring> drawnFaults;
    };

    Extent Measure(const std::wstring& text, const LOGFONTW& lf, int width)
    {
        Control& c = ControlOfWidth(width);
        c.control.SetLogFont(markup_win32::FromLogFontW(lf));
        c.control.SetTextColor(static_cast<ColorValue>(RGB(0, 0, 0)));
        // The measuring pass of vertical centring records the block's extent as
        // laid out from the top. But the drawing pass that follows it in the same
        // paint goes on adding each line's advance to the bottom figure, so what
        // the control holds afterwards is the block's bottom B plus the advances
        // A. A second paint without centring adds A once more: B = 2 * first -
        // second. (Should the drawing pass ever stop adding, A is 0 and this
        // still gives B.)
        c.control.SetVerticalCenter(true);
        support::DibCanvas firstCanvas(width, kTallHeight);
        const int first = Paint(c, text, firstCanvas);
        const int top = c.control.TextTop();
        c.control.SetVerticalCenter(false);
        c.surface.TakeLines();
        support::DibCanvas page(width, kTallHeight);
        const int second = Paint(c, text, page);
        Extent extent{top, 2 * first - second, c.surface.TakeLines(), {}};
        extent.drawnFaults = DrawnFaults(page, extent.lines, fonts_);
        return extent;
    }

    // The fonts the lines are read in, each made once.
    FontSet& Fonts() { return fonts_; }

    // Every later layout draws one blank 3 px wider (LineNotingSurface).
    void SeedWiderSpace(bool on)
    {
        for (auto& c : controls_) c.parts->surface.SeedWiderSpace(on);
        seedWiderSpace_ = on;
    }

    // The lines of a text laid out from the top of a box width wide, by one
    // control whose window takes each width asked for in turn: a sweep over
    // many widths makes one window and one control, not one of each per width.
    std::vector<DrawnLine> LinesAt(const std::wstring& text, const LOGFONTW& lf, int width)
    {
        if (!sweep_) {
            sweepWindow_ = std::make_unique<win::Window>();
            const RECT rect = {0, 0, width, kSweepHeight};
            sweepWindow_->Create(0, L"", WS_CHILD | WS_VISIBLE, rect, frame_.hwnd(), 200);
            sweep_ = std::make_unique<Control>(*sweepWindow_);
        }
        ::SetWindowPos(sweepWindow_->hwnd(), nullptr, 0, 0, width, kSweepHeight,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Control& c = *sweep_;
        c.control.SetLogFont(markup_win32::FromLogFontW(lf));
        c.control.SetTextColor(static_cast<ColorValue>(RGB(0, 0, 0)));
        c.control.SetWindowText(text);
        support::DibCanvas scratch(width, kSweepHeight);
        c.control.PaintTo(reinterpret_cast<TargetDc>(scratch.dc()));
        return c.surface.TakeLines();
    }

private:
    // Tall enough for any text of the wizard several times over (the
    // tallest body is 169 px, the tallest label 50): one that runs past it
    // still reads as far too tall. Every control keeps a picture of its
    // whole client, and where the 32-bit Wine is emulated the process has
    // little address space to spare: at 4000 px the pictures came to need
    // more than it had.
    static constexpr int kTallHeight = 1000;
    static constexpr int kSweepHeight = 600;

    struct Control {
        explicit Control(const win::Window& window)
            : services(window, [] { return LRESULT{0}; }), control(services, surface, platform)
        {}
        markup_win32::Win32WindowServices services;
        LineNotingSurface surface;
        markup_win32::Win32LinkPlatform platform;
        CMarkupStatic control;  // made last, goes first
    };

    struct SizedControl {
        int width;
        std::unique_ptr<win::Window> window;  // outlives the parts that draw in it
        std::unique_ptr<Control> parts;
    };

    // Sets the text and lays it out by printing the control into a canvas;
    // returns the bottom figure.
    static int Paint(Control& c, const std::wstring& text, support::DibCanvas& canvas)
    {
        c.control.SetWindowText(text);
        c.control.PaintTo(reinterpret_cast<TargetDc>(canvas.dc()));
        ::GdiFlush();
        return c.control.TextBottom();
    }

    Control& ControlOfWidth(int width)
    {
        for (auto& c : controls_)
            if (c.width == width) return *c.parts;
        auto window = std::make_unique<win::Window>();
        const RECT rect = {0, 0, width, kTallHeight};
        window->Create(0, L"", WS_CHILD | WS_VISIBLE, rect, frame_.hwnd(), 200);
        auto parts = std::make_unique<Control>(*window);
        parts->surface.SeedWiderSpace(seedWiderSpace_);
        controls_.push_back({width, std::move(window), std::move(parts)});
        return *controls_.back().parts;
    }

    FontSet fonts_;
    win::Window frame_;
    std::vector<SizedControl> controls_;
    std::unique_ptr<win::Window> sweepWindow_;  // outlives the parts that draw in it
    std::unique_ptr<Control> sweep_;
    bool seedWiderSpace_ = false;
};

// Prints the figures of one text, and a FAIL line saying what is wrong if it
// does not fit or breaks its lines wrongly.
void Report(const Language& language, StringId id, const wchar_t* what, bool ok, const std::wstring& figures,
            const std::wstring& fault)
{
    const std::wstring head = Format(L"%-5hs %u %-7ls ", language.tag, id, what);
    if (ok) {
        Print(head + figures + L" ok");
        return;
    }
    ++g_failures;
    Print(head + figures + L" FAIL");
    Print(Format(L"FAIL %hs %u (%ls): ", language.tag, id, what) + fault);
}

std::wstring Snippet(const std::wstring& s)
{
    return s.size() > 40 ? s.substr(0, 40) + L"..." : s;
}

// ---- Lines as drawn
// Where a line may end and the next begin, read from the lines the control
// drew, apart from how it decided them: in every language a line that does
// not end at a blank (or a line feed, drawn as one) must end where a break
// is allowed between two characters, which outside Chinese and Japanese is
// nowhere; so a full stop, a comma or a Korean particle written after a tag
// may not start a line. In Chinese and Japanese no line starts with a
// character that may not start one or ends with one that may not end one.

char32_t CodePointAt(const std::wstring& s, size_t i)
{
    const char32_t unit = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(s[i]));
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < s.size()) {
        const char32_t low = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(s[i + 1]));
        if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    return unit;
}

// The first and the last character of a line, blanks aside, with the units
// that write them; the last is whatever precedes the blanks at its end.
struct LineEnds {
    bool empty = true;
    std::wstring first, last;
    char32_t firstChar = 0, lastChar = 0;
    bool endsAtBlank = false;  // a blank (or a line feed, drawn as one) ends it
};
LineEnds EndsOf(const std::wstring& line)
{
    LineEnds e;
    size_t begin = line.find_first_not_of(L' ');
    if (begin == std::wstring::npos) return e;
    size_t end = line.find_last_not_of(L' ');
    e.empty = false;
    e.endsAtBlank = end + 1 < line.size();
    if (end > begin && line[end] >= 0xDC00 && line[end] <= 0xDFFF) --end;  // the pair's high half
    e.firstChar = CodePointAt(line, begin);
    e.lastChar = CodePointAt(line, end);
    e.first = line.substr(begin, e.firstChar > 0xFFFF ? 2 : 1);
    e.last = line.substr(end, e.lastChar > 0xFFFF ? 2 : 1);
    return e;
}

bool MayNotStartLine(char32_t c)
{
    const LineBreakClass k = LineBreakClassOf(c);
    return k == LineBreakClass::IdeoNoStart || k == LineBreakClass::NoStart;
}

bool MayNotEndLine(char32_t c)
{
    const LineBreakClass k = LineBreakClassOf(c);
    return k == LineBreakClass::IdeoNoEnd || k == LineBreakClass::NoEnd;
}

// What is wrong at each place where one drawn line gives way to the next;
// cjk for Chinese and Japanese text.
std::vector<std::wstring> BreakFaults(const std::vector<DrawnLine>& lines, bool cjk)
{
    std::vector<std::wstring> faults;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const LineEnds a = EndsOf(lines[i].text);
        const LineEnds b = EndsOf(lines[i + 1].text);
        if (a.empty || b.empty) continue;
        const unsigned n = static_cast<unsigned>(i + 1);
        const bool joined =
            !a.endsAtBlank && !MayBreakBetween(LineBreakClassOf(a.lastChar), LineBreakClassOf(b.firstChar));
        if (cjk && MayNotStartLine(b.firstChar)) {
            faults.push_back(Format(L"line %u starts with \"%ls\"", n + 1, b.first.c_str()));
        } else if (cjk && MayNotEndLine(a.lastChar)) {
            faults.push_back(Format(L"line %u ends with \"%ls\"", n, a.last.c_str()));
        } else if (joined) {
            faults.push_back(Format(L"lines %u and %u split \"%ls%ls\", where no blank is", n, n + 1, a.last.c_str(),
                                    b.first.c_str()));
        }
    }
    return faults;
}

// ---- Widows and names
// A paragraph of Chinese or Japanese must not end in a line of two
// characters or fewer (punctuation and blanks aside): "不受支" / "持。". And
// no line may start with the second half of a name the catalogue binds
// (tests/resources/protected_names.h): "Microsoft Windows Easy" /
// "Transfer".

bool IsPunctuation(char32_t c)
{
    if (c < 0x80) return std::iswpunct(static_cast<wint_t>(c)) != 0;
    return (c >= 0x00A0 && c <= 0x00BF) || (c >= 0x2010 && c <= 0x205E) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65);
}

// Which drawn lines end a paragraph: those after which the text has a line
// end (a line feed or a BR) or nothing. The lines are found in the text as
// a reader gets it; false when they cannot all be found there in order.
bool ParagraphEnds(const std::wstring& markup, const std::vector<DrawnLine>& lines, std::vector<bool>& ends)
{
    const std::wstring plain = MarkupPlainText(markup);
    ends.assign(lines.size(), false);
    size_t cursor = 0;
    auto skip = [&](const wchar_t* what) {
        while (cursor < plain.size() && std::wcschr(what, plain[cursor]) != nullptr) ++cursor;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::wstring& text = lines[i].text;
        const size_t begin = text.find_first_not_of(L' ');
        if (begin == std::wstring::npos) continue;
        const size_t end = text.find_last_not_of(L' ') + 1;
        skip(L" \r\n");
        if (plain.compare(cursor, end - begin, text, begin, end - begin) != 0) return false;
        cursor += end - begin;
        skip(L" ");
        ends[i] = cursor >= plain.size() || plain[cursor] == L'\r' || plain[cursor] == L'\n';
    }
    return true;
}

std::vector<std::wstring> WidowFaults(const std::wstring& markup, const std::vector<DrawnLine>& lines)
{
    std::vector<bool> ends;
    if (!ParagraphEnds(markup, lines, ends)) return {L"the lines drawn are not the text's, in order"};
    std::vector<std::wstring> faults;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!ends[i] || ends[i - 1]) continue;  // a paragraph of one line is no widow
        unsigned characters = 0;
        const std::wstring& text = lines[i].text;
        for (size_t k = 0; k < text.size(); ++k) {
            const char32_t c = CodePointAt(text, k);
            if (c > 0xFFFF) ++k;
            if (c != L' ' && !IsPunctuation(c)) ++characters;
        }
        if (characters <= 2) {
            faults.push_back(Format(L"line %u, \"%ls\", ends a paragraph with %u character(s)",
                                    static_cast<unsigned>(i + 1), text.c_str(), characters));
        }
    }
    return faults;
}

// Where name stands in text, its blanks read as either kind of blank.
std::vector<std::pair<size_t, size_t>> NameSpans(const std::wstring& text, const std::wstring& name)
{
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t pos = 0; pos + name.size() <= text.size(); ++pos) {
        bool match = true;
        for (size_t i = 0; i < name.size() && match; ++i) {
            const wchar_t c = text[pos + i];
            match = name[i] == L' ' ? (c == L' ' || c == 0x00A0) : c == name[i];
        }
        if (match) spans.emplace_back(pos, pos + name.size());
    }
    return spans;
}

std::vector<std::wstring> NameFaults(const std::vector<DrawnLine>& lines, const std::vector<std::wstring>& names)
{
    std::wstring all;
    std::vector<size_t> starts;  // where each line after the first starts in all
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) starts.push_back(all.size());
        all += lines[i].text;
    }
    std::vector<std::wstring> faults;
    for (const std::wstring& name : names) {
        for (const auto& span : NameSpans(all, name)) {
            for (size_t i = 0; i < starts.size(); ++i) {
                if (starts[i] > span.first && starts[i] < span.second) {
                    faults.push_back(Format(L"line %u starts with the second half of \"%ls\"",
                                            static_cast<unsigned>(i + 2), name.c_str()));
                }
            }
        }
    }
    return faults;
}

const protected_names::Table* NamesOf(const char* tag)
{
    for (const protected_names::Table& table : protected_names::Tables())
        if (std::strcmp(table.tag, tag) == 0) return &table;
    return nullptr;
}

// ---- Names in the step labels
// A step label may break a name of the table at its blanks only where the
// name cannot stand on one line of the label. Where it can (its width, as
// the layout measured it, is less than the label's width less the line's
// slack, the test the layout makes of a line), no line may start inside it,
// and the table must list it among its label names, which the catalogue test
// finds bound in the label's text. A name so listed must fit.

// The width that the layout measured for the characters [begin, end) of the
// drawn lines put end to end: what they take on one line.
int MeasuredWidth(const std::vector<DrawnLine>& lines, size_t begin, size_t end)
{
    int width = 0;
    size_t at = 0;  // where the piece starts
    for (const DrawnLine& line : lines) {
        for (const DrawnPiece& piece : line.pieces) {
            const size_t from = std::max(begin, at);
            const size_t to = std::min(end, at + piece.text.size());
            if (from < to && piece.ends.size() >= piece.text.size())
                width += piece.ends[to - at - 1] - (from > at ? piece.ends[from - at - 1] : 0);
            at += piece.text.size();
        }
    }
    return width;
}

// The faults of the names in one label's lines; figures gets each name found
// with its width and the room a line has.
std::vector<std::wstring> LabelNameFaults(const std::vector<DrawnLine>& lines, const protected_names::Table& table,
                                          int labelWidth, std::wstring& figures)
{
    std::wstring all;
    std::vector<size_t> starts;  // where each line after the first starts in all
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) starts.push_back(all.size());
        all += lines[i].text;
    }
    const int room = labelWidth - kRightSlack;
    std::vector<std::wstring> faults;
    for (const std::wstring& name : table.bodies) {
        const bool listed = std::find(table.labels.begin(), table.labels.end(), name) != table.labels.end();
        for (const auto& span : NameSpans(all, name)) {
            const int width = MeasuredWidth(lines, span.first, span.second);
            const bool fits = width < room;
            figures += Format(L" \"%ls\" %d/%d", name.c_str(), width, room);
            if (fits && !listed) {
                faults.push_back(Format(L"\"%ls\" fits on one line of the label (%d of %d px) but is not one of "
                                        L"the table's label names",
                                        name.c_str(), width, room));
            }
            if (!fits && listed) {
                faults.push_back(Format(L"\"%ls\" is one of the table's label names but is %d px wide, a line %d",
                                        name.c_str(), width, room));
            }
            for (size_t i = 0; fits && i < starts.size(); ++i) {
                if (starts[i] > span.first && starts[i] < span.second) {
                    faults.push_back(Format(L"line %u starts with the second half of \"%ls\", which fits on one "
                                            L"line of the label (%d of %d px)",
                                            static_cast<unsigned>(i + 2), name.c_str(), width, room));
                }
            }
        }
    }
    return faults;
}

// The reading of line breaks above, on lines made up for it, so that a
// reading that has gone blind shows.
bool CheckBreakReading()
{
    struct Case {
        const wchar_t* name;
        std::vector<std::wstring> lines;
        bool cjk;
        bool faulty;
    };
    const Case cases[] = {
        {L"between two ideographs", {L"\u64CD\u4F5C", L"\u7CFB\u7EDF\u3002"}, true, false},   // 操作 / 系统。
        {L"at a blank beside Latin", {L"\u8FD0\u884C Windows ", L"XP \u7684"}, true, false},  // 运行 Windows / XP 的
        {L"a full stop starts a line", {L"\u64CD\u4F5C\u7CFB\u7EDF", L"\u3002"}, true, true},  // 操作系统 / 。
        {L"a small kana starts a line", {L"\u30A4\u30F3\u30B9\u30C8", L"\u30FC\u30EB"}, true, true},  // インスト / ール
        {L"an opening bracket ends a line", {L"\u3092\u300C ", L"\u6B21\u3078\u300D"}, true, true},  // を「 / 次へ」
        {L"a Latin word split", {L"\u8FD0\u884C Micro", L"soft"}, true, true},  // 运行 Micro / soft
        {L"Latin lines at a blank", {L"refer to the Quick Start ", L"Guide."}, false, false},
        {L"a Latin line after a blank that starts with a dash", {L"Windows ", L"\u2014 Vista"}, false, false},
        {L"a full stop joined to the word before it", {L"refer to the Quick Start Guide", L"."}, false, true},
        {L"a comma joined to the word before it", {L"Windows Vista\u00AE", L", enabling"}, false, true},
        {L"a product name split at a no-break blank", {L"running Windows\u00A0", L"XP"}, false, true},
        // 빠른 시작 설명서 / 를 참조하십시오.
        {L"a Korean particle cut from its noun",
         {L"\uBE60\uB978 \uC2DC\uC791 \uC124\uBA85\uC11C", L"\uB97C \uCC38\uC870\uD558\uC2ED\uC2DC\uC624."},
         false,
         true},
    };
    bool ok = true;
    for (const Case& c : cases) {
        std::vector<DrawnLine> lines;
        for (const std::wstring& text : c.lines) lines.push_back(DrawnLine{0, text, {}});
        const bool faulty = !BreakFaults(lines, c.cjk).empty();
        if (faulty != c.faulty) {
            Print(Format(L"FAIL line break reading: %ls is read as %ls", c.name, faulty ? L"a fault" : L"sound"));
            ok = false;
        }
    }
    return ok;
}

// ---- Words written across tags, at every width
// Texts with words that run on across a tag, laid out by the real control in
// a body font at every width from that of their widest word (and the blank
// after it, and the line's slack) to the body's: no line may break inside
// such a word. (In a narrower box a word longer than the line must break
// somewhere, and the control breaks it at the tag.) At some widths the join
// must have come to a line's end, so that the word moved down whole and a
// line starts with it, or the range proved nothing; the control that broke
// at the tag drew "." alone there.
bool CheckJoinedWords(Layout& layout)
{
    struct Seed {
        const char* name;
        const wchar_t* face;
        int height;
        const wchar_t* markup;
        const wchar_t* movedDown;  // a line starts with it where the word went down whole
        bool cjk;
    };
    const Seed seeds[] = {
        {"en full stop", L"Arial", 17, L"For more information, please refer to the <b>Quick Start Guide</b>.",
         L"Guide.", false},
        {"en comma", L"Arial", 17, L"on PCs running <b>Windows XP</b> or <b>Windows Vista\u00AE</b>, enabling them",
         L"Vista\u00AE,", false},
        // 자세한 내용은 <b>빠른 시작 설명서</b>를 참조하십시오.
        {"ko particle", L"Arial Unicode MS", 16,
         L"\uC790\uC138\uD55C \uB0B4\uC6A9\uC740 <b>\uBE60\uB978 \uC2DC\uC791 \uC124\uBA85\uC11C</b>"
         L"\uB97C \uCC38\uC870\uD558\uC2ED\uC2DC\uC624.",
         L"\uC124\uBA85\uC11C\uB97C", false},
        // 有关详细信息，请参阅<b>快速入门指南</b>。
        {"zh full stop", L"Arial Unicode MS", 16,
         L"\u6709\u5173\u8BE6\u7EC6\u4FE1\u606F\uFF0C\u8BF7\u53C2\u9605<b>\u5FEB\u901F\u5165\u95E8\u6307"
         L"\u5357</b>\u3002",
         L"\u5357\u3002", true},
        // 続行するには「<b>次へ</b>」をクリックしてください。
        {"ja brackets", L"MS Gothic", 13,
         L"\u7D9A\u884C\u3059\u308B\u306B\u306F\u300C<b>\u6B21\u3078</b>\u300D\u3092\u30AF\u30EA\u30C3"
         L"\u30AF\u3057\u3066\u304F\u3060\u3055\u3044\u3002",
         L"\u300C\u6B21", true},
    };
    bool ok = true;
    for (const Seed& seed : seeds) {
        const LOGFONTW lf = MakeLogFont(seed.face, seed.height, kBodyWeight);
        const int narrowest =
            WidestWord(seed.markup, seed.face, seed.height).width + LineWidth(lf, L" ") + kRightSlack + 1;
        int movedDown = 0;
        int faulty = 0;
        for (int width = narrowest; width <= kBodyWidth; ++width) {
            const std::vector<DrawnLine> lines = layout.LinesAt(seed.markup, lf, width);
            for (const DrawnLine& line : lines)
                if (line.text.rfind(seed.movedDown, 0) == 0) ++movedDown;
            const std::vector<std::wstring> faults = BreakFaults(lines, seed.cjk);
            if (faults.empty()) continue;
            if (++faulty <= 3) Print(Format(L"FAIL joined %hs at width %d: ", seed.name, width) + faults.front());
        }
        const bool sound = faulty == 0 && movedDown > 0;
        Print(Format(L"joined %-12hs widths %d-%d: moved down whole at %d, broken at %d %ls", seed.name, narrowest,
                     kBodyWidth, movedDown, faulty, sound ? L"ok" : L"FAIL"));
        if (movedDown == 0) Print(Format(L"FAIL joined %hs: no width put the join at a line's end", seed.name));
        ok = ok && sound;
    }
    return ok;
}

// The reading of widows and split names, on lines made up for it, so that a
// reading that has gone blind shows.
bool CheckWidowAndNameReading()
{
    struct Case {
        const wchar_t* name;
        std::vector<std::wstring> lines;
        std::vector<std::wstring> names;  // none: read for widows
        bool faulty;
    };
    const std::vector<std::wstring> easyTransfer = {L"Microsoft Windows Easy Transfer"};
    const Case cases[] = {
        // …此计算机的操作系统不受支 / 持。
        {L"a widow of one character",
         {L"\u6B64\u8BA1\u7B97\u673A\u7684\u64CD\u4F5C\u7CFB\u7EDF\u4E0D\u53D7\u652F", L"\u6301\u3002"},
         {},
         true},
        // …這部電腦的操作 / 系統。
        {L"a widow of two characters",
         {L"\u9019\u90E8\u96FB\u8166\u7684\u64CD\u4F5C", L"\u7CFB\u7D71\u3002"},
         {},
         true},
        // …這部電腦的 / 操作系統。
        {L"a last line of four characters",
         {L"\u9019\u90E8\u96FB\u8166\u7684", L"\u64CD\u4F5C\u7CFB\u7D71\u3002"},
         {},
         false},
        {L"a paragraph of one short line", {L"\u66F4\u65B0\u3002"}, {}, false},
        {L"a name split at its blank",
         {L"Se est\u00E1 instalando el software Microsoft Windows Easy ", L"Transfer en este equipo."},
         easyTransfer,
         true},
        {L"a name moved down whole",
         {L"Se est\u00E1 instalando el software ", L"Microsoft Windows Easy Transfer en este equipo."},
         easyTransfer,
         false},
        // …Microsoft Windows 転送ツー / ル ソフトウェア
        {L"a name split between two characters",
         {L"Microsoft Windows \u8EE2\u9001\u30C4\u30FC", L"\u30EB \u30BD\u30D5\u30C8"},
         {L"Microsoft Windows \u8EE2\u9001\u30C4\u30FC\u30EB"},
         true},
    };
    bool ok = true;
    for (const Case& c : cases) {
        std::vector<DrawnLine> lines;
        std::wstring text;
        for (const std::wstring& line : c.lines) {
            lines.push_back(DrawnLine{0, line, {}});
            text += line;
        }
        const bool faulty = c.names.empty() ? !WidowFaults(text, lines).empty() : !NameFaults(lines, c.names).empty();
        if (faulty != c.faulty) {
            Print(Format(L"FAIL widow and name reading: %ls is read as %ls", c.name, faulty ? L"a fault" : L"sound"));
            ok = false;
        }
    }
    return ok;
}

// The reading of lines as drawn, on a text the real control lays out in the
// body's box and font: read sound as the control draws it; faulty where one
// blank is drawn 3 px wider than the font's own; and broken needlessly when
// laid out 40 px narrower than the box it is read in. Otherwise the checks
// prove nothing about the texts that pass.
bool CheckDrawnReading(Layout& layout)
{
    const std::wstring text =
        L"It appears that the <b>Operating System</b> on this computer is <b>Not Supported</b> by the "
        L"<b>Varnex\u00A0Corrivane\u00A0Cable</b>.\n\nThe Windows Easy Transfer software may only be installed "
        L"on PCs running the Windows\u00A0XP or Windows\u00A0Vista operating systems, as the \u201CMinimum System "
        L"Requirements\u201D say.";
    const LOGFONTW lf = MakeLogFont(L"Arial", 16, kBodyWeight);
    auto faultsOf = [&](const Layout::Extent& e, int readWidth) {
        std::vector<std::wstring> faults = e.drawnFaults;
        const std::vector<std::wstring> breaks = NeedlessBreakFaults(text, e.lines, readWidth, layout.Fonts());
        faults.insert(faults.end(), breaks.begin(), breaks.end());
        return faults;
    };
    bool ok = true;
    auto report = [&](const char* name, const std::vector<std::wstring>& faults, const wchar_t* wanted) {
        const auto hit = std::find_if(faults.begin(), faults.end(), [&](const std::wstring& f) {
            return wanted ? f.find(wanted) != std::wstring::npos : true;
        });
        const bool right = wanted ? hit != faults.end() : faults.empty();
        std::wstring what = faults.empty() ? L"no fault" : (hit != faults.end() ? *hit : faults.front());
        Print(Format(L"seeded %-22hs ", name) + what + (right ? L": ok" : L" FAIL"));
        if (!right) {
            Print(Format(L"FAIL seeded %hs: ", name) + (wanted ? L"the fault was not found" : L"read as faulty: ") +
                  (wanted ? L"" : what));
        }
        ok = ok && right;
    };
    report("sound lines", faultsOf(layout.Measure(text, lf, kBodyWidth), kBodyWidth), nullptr);
    layout.SeedWiderSpace(true);
    const Layout::Extent wide = layout.Measure(text, lf, kBodyWidth);
    layout.SeedWiderSpace(false);
    report("one space 3 px wider", faultsOf(wide, kBodyWidth), L"is 3 px wider than the font's own");
    report("lines broken 40 px short", faultsOf(layout.Measure(text, lf, kBodyWidth - 40), kBodyWidth), L"which fits");
    return ok;
}

// Texts as the catalogue held them before their names were bound and their
// widows reworded, laid out by the real control in the body's box and fonts:
// the check must find the fault in each, or it proves nothing about the
// texts that pass.
bool CheckSeeds(Layout& layout)
{
    struct Seed {
        const char* name;
        const char* tag;
        const wchar_t* markup;
        int heading;  // of the page it would be the body of
        bool widow;   // else a name split
    };
    const Seed seeds[] = {
        // Windows 轻松传送软件只能安装在运行 Windows XP 或 Windows Vista
        // 操作系统的计算机上。此计算机的操作系统不受支持。
        {"zh-CN widow", "zh-CN",
         L"Windows \u8F7B\u677E\u4F20\u9001\u8F6F\u4EF6\u53EA\u80FD\u5B89\u88C5\u5728\u8FD0\u884C "
         L"Windows\u00A0XP \u6216 Windows\u00A0Vista \u64CD\u4F5C\u7CFB\u7EDF\u7684\u8BA1\u7B97\u673A"
         L"\u4E0A\u3002\u6B64\u8BA1\u7B97\u673A\u7684\u64CD\u4F5C\u7CFB\u7EDF\u4E0D\u53D7\u652F"
         L"\u6301\u3002",
         217, true},
        {"es name split", "es",
         L"Se est\u00E1 instalando el software <b>Microsoft Windows Easy Transfer</b> en este equipo.", 215, false},
    };
    bool ok = true;
    for (const Seed& seed : seeds) {
        LanguageFacts facts;
        for (const Language& language : kLanguages)
            if (std::strcmp(language.tag, seed.tag) == 0) facts.systemDefault = facts.userDefault = language.reaching;
        facts.userUi = facts.userDefault;
        LanguageChoice choice;
        ChooseDisplayLanguage(facts, choice);
        const Layout::Extent e = layout.Measure(
            seed.markup, MakeLogFont(choice.FontFace, BodyFontHeightOn(choice, seed.heading), kBodyWeight), kBodyWidth);
        const std::vector<std::wstring> faults =
            seed.widow ? WidowFaults(seed.markup, e.lines) : NameFaults(e.lines, NamesOf(seed.tag)->bodies);
        Print(Format(L"seeded %-14hs %ls", seed.name,
                     faults.empty() ? L"no fault found FAIL" : (faults.front() + L": found, ok").c_str()));
        for (const DrawnLine& line : e.lines) Print(L"        | " + line.text);
        if (faults.empty()) {
            Print(Format(L"FAIL seeded %hs: the check found no fault in it", seed.name));
            ok = false;
        }
    }
    return ok;
}

// The rule for names in the step labels, on a label as the catalogue held it
// before its name was bound: the Danish step 2, "Start Windows" / "Overførsel"
// in a label that has room for "Windows Overførsel" on one line.
bool CheckLabelSeed(Layout& layout)
{
    const wchar_t* markup = L"Start <b>Windows Overf\u00F8rsel</b>";
    const StepLabel& label = kLabels[1];
    LanguageFacts facts;
    facts.systemDefault = facts.userDefault = 0x0406;
    facts.userUi = facts.userDefault;
    LanguageChoice choice;
    ChooseDisplayLanguage(facts, choice);
    const Layout::Extent e =
        layout.Measure(markup, MakeLogFont(choice.FontFace, choice.LabelFontHeight, kLabelWeight), label.width);
    std::wstring figures;
    const std::vector<std::wstring> faults = LabelNameFaults(e.lines, *NamesOf("da"), label.width, figures);
    Print(Format(L"seeded %-14hs %ls", "da 212 label",
                 faults.empty() ? L"no fault found FAIL" : (faults.back() + L": found, ok").c_str()));
    for (const DrawnLine& line : e.lines) Print(L"        | " + line.text);
    if (faults.empty()) Print(L"FAIL seeded da 212 label: the check found no fault in it");
    return !faults.empty();
}

// A caption that fits the dialog's font but not the font the buttons draw
// in: the check must fail it, or it would pass captions it never measured
// as drawn.
bool CheckSeededCaption(const CaptionFont& captionFont)
{
    const wchar_t* const seed = L"Aktualisieren\u2026";
    const win::Font dialogFont = win::CreateFontFrom(MakeLogFont(L"MS Shell Dlg", -11, 400));
    const int room = kButtonWidth - 2 * kButtonPadding;
    const int inDialogFont = LineWidth(dialogFont.get(), seed);
    const int asDrawn = captionFont.Width(seed);
    Print(Format(L"seeded caption \"%ls\": %d px in the dialog's font, %d as the button draws it, room %d: %ls", seed,
                 inDialogFont, asDrawn, room, asDrawn > room ? L"found, ok" : L"passed FAIL"));
    if (inDialogFont > room) {
        Print(Format(L"FAIL seeded caption \"%ls\" does not fit the dialog's font either: it proves nothing", seed));
        return false;
    }
    if (asDrawn <= room) {
        Print(Format(L"FAIL seeded caption \"%ls\": the check passes a caption wider than the button leaves", seed));
        return false;
    }
    return true;
}

bool CheckFaces()
{
    bool ok = true;
    for (const auto& f : kFaces) {
        const std::wstring family = ResolvedNames(MakeLogFont(f.asked, 17, 400));
        const bool match = family.find(f.resolved) != std::wstring::npos;
        Print(Format(L"font \"%ls\" -> \"%ls\" %ls", f.asked, family.c_str(), match ? L"ok" : L""));
        if (!match) {
            Print(Format(L"FAIL font \"%ls\" resolves to \"%ls\", not \"%ls\": the figures would be for the wrong font",
                         f.asked, family.c_str(), f.resolved));
            ok = false;
        }
    }
    return ok;
}

void CheckLanguage(const Language& language, Layout& layout, const StringBlockSource& catalogue,
                   const CaptionFont& captionFont)
{
    LanguageFacts facts;
    facts.systemDefault = facts.userDefault = language.reaching;
    facts.userUi = language.reaching;
    LanguageChoice choice;
    ChooseDisplayLanguage(facts, choice);
    if (choice.LangId != language.reaching) {
        ++g_failures;
        Print(Format(L"FAIL %hs: start-up chooses 0x%04X, not 0x%04X", language.tag, choice.LangId, language.reaching));
        return;
    }
    const std::wstring& face = choice.FontFace;
    auto load = [&](StringId id) {
        std::wstring text;
        if (!LoadString(text, catalogue, id, choice.LangId)) {
            ++g_failures;
            Print(Format(L"FAIL %hs %u: not in the catalogue", language.tag, id));
        }
        return text;
    };
    // Only Chinese and Japanese lines break between characters.
    const bool breaksBetweenCharacters =
        std::strcmp(language.tag, "ja") == 0 || std::strncmp(language.tag, "zh-", 3) == 0;
    const protected_names::Table* names = NamesOf(language.tag);
    if (!names) {
        ++g_failures;
        Print(Format(L"FAIL %hs: no names in the table of names", language.tag));
        return;
    }
    auto checkBreaks = [&](StringId id, const std::wstring& text, const Layout::Extent& e, int width, bool body) {
        const std::vector<DrawnLine>& lines = e.lines;
        std::vector<std::wstring> faults = BreakFaults(lines, breaksBetweenCharacters);
        if (lines.empty()) faults.push_back(L"no line was seen drawn");
        auto add = [&](const std::vector<std::wstring>& more) {
            faults.insert(faults.end(), more.begin(), more.end());
        };
        if (body && breaksBetweenCharacters) add(WidowFaults(text, lines));
        add(NameFaults(lines, body ? names->bodies : std::vector<std::wstring>{protected_names::LabelName()}));
        add(e.drawnFaults);
        add(NeedlessBreakFaults(text, lines, width, layout.Fonts()));
        std::wstring joined;
        for (const std::wstring& f : faults) joined += (joined.empty() ? L"" : L"; ") + f;
        Report(language, id, L"breaks", faults.empty(), Format(L"lines=%u", static_cast<unsigned>(lines.size())),
               joined);
        for (const DrawnLine& line : lines) Print(L"        | " + line.text);
    };
    auto checkWords = [&](StringId id, const std::wstring& text, int height, int width) {
        const Word widest = WidestWord(text, face, height);
        if (widest.width > width) {
            Report(language, id, L"word", false, Format(L"widest=%d/%d", widest.width, width),
                   Format(L"the word \"%ls\" is %d px wide, the box %d", Snippet(widest.text).c_str(), widest.width,
                          width));
        }
    };

    for (const PageBody& body : kBodies) {
        const StringId id = body.id;
        const int height = BodyFontHeightOn(choice, body.heading);
        const std::wstring text = load(id);
        const Layout::Extent e = layout.Measure(text, MakeLogFont(face, height, kBodyWeight), kBodyWidth);
        Report(language, id, L"body", e.bottom <= kBodyHeight,
               Format(L"height=%d bottom=%d/%d spare=%d", height, e.bottom, kBodyHeight, kBodyHeight - e.bottom),
               Format(L"the text runs %d px below the body (bottom %d of %d): its last lines are not drawn",
                      e.bottom - kBodyHeight, e.bottom, kBodyHeight));
        checkBreaks(id, text, e, kBodyWidth, true);
        checkWords(id, text, height, kBodyWidth);
    }

    for (const StepLabel& label : kLabels) {
        const std::wstring text = load(label.id);
        const Layout::Extent e =
            layout.Measure(text, MakeLogFont(face, choice.LabelFontHeight, kLabelWeight), label.width);
        const int block = e.bottom - e.top;
        Report(language, label.id, L"label", block <= label.height, Format(L"block=%d/%d", block, label.height),
               Format(L"the label is %d px high, its box %d x %d: centred, it is cut at top and bottom", block,
                      label.width, label.height));
        checkBreaks(label.id, text, e, label.width, false);
        checkWords(label.id, text, choice.LabelFontHeight, label.width);
        std::wstring figures;
        const std::vector<std::wstring> faults = LabelNameFaults(e.lines, *names, label.width, figures);
        std::wstring joined;
        for (const std::wstring& f : faults) joined += (joined.empty() ? L"" : L"; ") + f;
        if (!figures.empty()) Report(language, label.id, L"names", faults.empty(), figures.substr(1), joined);
    }

    for (const StringId id : kHeadings) {
        const int right =
            kHeadingLeft + LineWidth(MakeLogFont(face, choice.HeadingFontHeight, kHeadingWeight), load(id));
        Report(language, id, L"heading", right <= kLineRight, Format(L"right=%d/%d", right, kLineRight),
               Format(L"the heading ends at x=%d, past its box's right edge at %d", right, kLineRight));
    }

    {
        const int right = kStatusLeft + LineWidth(MakeLogFont(face, choice.BodyFontHeight, kStatusWeight),
                                                  load(IDS_STATUS_INSTALLING));
        Report(language, IDS_STATUS_INSTALLING, L"status", right <= kLineRight,
               Format(L"right=%d/%d", right, kLineRight),
               Format(L"the status line ends at x=%d, past its box's right edge at %d", right, kLineRight));
    }

    for (const StringId id : kCaptions) {
        const std::wstring text = load(id);
        const int width = captionFont.Width(text);
        const int room = kButtonWidth - 2 * kButtonPadding;
        Report(language, id, L"caption", width <= room, Format(L"width=%d/%d", width, room),
               Format(L"the caption is %d px wide; the button leaves %d", width, room));
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const char* only = nullptr;
    std::string onlyTag;
    if (argc > 1) {
        for (const wchar_t* p = argv[1]; *p; ++p) onlyTag += static_cast<char>(*p);
        only = onlyTag.c_str();
    }
    const bool facesOk = CheckFaces();
    const bool breakReadingOk = CheckBreakReading();
    Layout layout;
    if (!layout.Create()) {
        Print(L"FAIL cannot create a window to lay the texts out in");
        return 1;
    }
    const bool joinedOk = only != nullptr || CheckJoinedWords(layout);
    const bool widowReadingOk = CheckWidowAndNameReading();
    const bool bodySeedsOk = CheckSeeds(layout);
    const bool seedsOk = CheckLabelSeed(layout) && bodySeedsOk;
    const bool drawnReadingOk = CheckDrawnReading(layout);
    CaptionFont captionFont;
    if (!AskCaptionFont(captionFont)) {
        Print(L"FAIL cannot make a button as the wizard does to ask for its font");
        return 1;
    }
    Print(L"button font: " + captionFont.Described());
    const bool seededCaptionOk = CheckSeededCaption(captionFont);
    const ResourceStringSource catalogue(::GetModuleHandleW(nullptr));
    int languages = 0;
    for (const Language& language : kLanguages) {
        if (only && std::strcmp(only, language.tag) != 0) continue;
        CheckLanguage(language, layout, catalogue, captionFont);
        ++languages;
    }
    if (languages == 0) {
        Print(L"FAIL no such language");
        return 1;
    }
    if (!facesOk) ++g_failures;
    if (!breakReadingOk) ++g_failures;
    if (!joinedOk) ++g_failures;
    if (!widowReadingOk) ++g_failures;
    if (!seedsOk) ++g_failures;
    if (!drawnReadingOk) ++g_failures;
    if (!seededCaptionOk) ++g_failures;
    Print(Format(L"%d languages checked, %d faults", languages, g_failures));
    std::fflush(stdout);
    return g_failures == 0 ? 0 : 1;
}
