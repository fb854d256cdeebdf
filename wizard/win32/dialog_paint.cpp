// Painting the wizard page: background, step strip, picture and heading are
// drawn here; the step labels and the body are markup texts that draw
// themselves when they are handed their text, every paint. A text handed
// over in the look it already shows is copied from the control's cache, so
// a repaint of an unchanged page lays nothing out.
//
// Everything a paint makes (bitmaps, fonts, the memory DC) is released before
// the paint ends, so repainting never changes the number of GDI objects.
#include "wizard/win32/corrivane_cable_dlg.h"

#include <cwchar>
#include <string>
#include <utility>

#include "system/string_ids.h"
#include "system/win32/program_strings.h"
#include "win/gdi.h"
#include "wizard/body_font.h"
#include "wizard/win32/color_scheme.h"

namespace {

constexpr UINT kBackgroundBitmapId = 149;
constexpr POINT kStripAt = {13, 193};
constexpr POINT kPictureCentre = {109, 123};
constexpr RECT kHeadingRect = {232, 60, 612, 100};
constexpr RECT kStatusRect = {470, 448, 612, 464};
constexpr RECT kBodyRect = {232, 248, 625, 417};

constexpr int kHeadingWeight = 650;
constexpr int kStatusWeight = 700;
constexpr int kLabelWeight = 550;
constexpr int kBodyWeight = 500;

// No SS_NOTIFY, so presses reach the dialog.
constexpr DWORD kMarkupStyle = WS_CHILD | WS_VISIBLE;

LOGFONTW MakeLogFont(const LanguageChoice& language, int height, int weight)
{
    LOGFONTW lf = {};
    lf.lfHeight = height;  // cell height in pixels
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = 0;
    std::wcsncpy(lf.lfFaceName, language.FontFace.c_str(), LF_FACESIZE - 1);
    return lf;
}

win::Font MakeFont(const LanguageChoice& language, int height, int weight)
{
    return win::CreateFontFrom(MakeLogFont(language, height, weight));
}

SIZE BitmapSize(const win::Bitmap& bitmap)
{
    BITMAP info = {};
    ::GetObjectW(bitmap.get(), sizeof(info), &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// Text id in one line at the corner of box, left- and top-aligned; a line
// longer than the box runs on past it. Under High Contrast its box, and the
// text where it runs on, are filled with the scheme's window colour first.
// Returns the text.
std::wstring DrawPageLine(HDC dc, const win::Font& font, StringId id, const RECT& box, const PageTextColors& colors)
{
    win::SelectScope useFont(dc, font.get());
    std::wstring text;
    LoadString(text, id);
    const int length = static_cast<int>(text.size());
    RECT extent = box;
    ::DrawTextW(dc, text.c_str(), length, &extent, DT_CALCRECT | DT_SINGLELINE);
    if (colors.lineFilled) {
        RECT fill = box;
        ::UnionRect(&fill, &box, &extent);
        const win::Brush background = win::CreateSolidBrushOf(colors.background);
        ::FillRect(dc, &fill, background.get());
    }
    ::SetTextColor(dc, colors.line);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, text.c_str(), length, &extent, DT_SINGLELINE);
    return text;
}

}  // namespace

void CCorrivaneCableDlg::OnPaint()
{
    const LanguageChoice& language = ProgramLanguage();
    win::PaintScope paint(hwnd());
    PaintBitmaps(paint.dc());
    // The texts' colours follow the scheme as it is now: a change of it
    // (OnColorSchemeChange) repaints the page, and a text handed over in
    // other colours is laid out again.
    const PageTextColors colors = ChoosePageTextColors(ReadColorScheme());
    AccessiblePage::Line heading{L"", kHeadingRect};
    AccessiblePage::Line status{L"", kStatusRect};
    PaintHeadingAndStatus(paint.dc(), language, colors, heading, status);
    // On purpose, though it may look like a slip: the paint makes the markup
    // controls (on its first pass) and hands them their text on every pass,
    // and a control handed its text repaints at once, inside this paint: laid
    // out afresh, or copied from its cache when the text and its look are
    // those it shows already. So the texts are back on top of the bitmaps
    // just drawn, in the look this page gives them (the labels' colour
    // follows the strip, the body's size the heading). Made here, the step
    // labels and then the body come after the buttons: the order in which the
    // tests find them.
    ShowStepLabels(language, colors);
    ShowBody(language, colors);
    // Readers get the heading and status line as texts of the page, and
    // hear of a new page once its texts are all in place.
    m_page.Present(m_htmlBody.hwnd(), heading, status);
}

void CCorrivaneCableDlg::PaintBitmaps(HDC dc)
{
    const HINSTANCE module = ::GetModuleHandleW(nullptr);

    // Background at the window's outer size: the client area is two pixels
    // smaller, so the bitmap's last columns and rows fall outside it.
    win::MemoryDC memory(dc);
    memory.SelectBitmap(win::LoadBitmapResource(module, kBackgroundBitmapId));
    const RECT outer = GetWindowRect();
    ::BitBlt(dc, 0, 0, outer.right - outer.left, outer.bottom - outer.top, memory.get(), 0, 0, SRCCOPY);

    if (m_nStripBitmapId != 0) {
        win::Bitmap strip = win::LoadBitmapResource(module, static_cast<UINT>(m_nStripBitmapId));
        const SIZE size = BitmapSize(strip);
        memory.SelectBitmap(std::move(strip));  // frees the background
        ::BitBlt(dc, kStripAt.x, kStripAt.y, size.cx, size.cy, memory.get(), 0, 0, SRCCOPY);
    }

    if (m_nPictureBitmapId != 0) {
        win::Bitmap picture = win::LoadBitmapResource(module, static_cast<UINT>(m_nPictureBitmapId));
        const SIZE size = BitmapSize(picture);
        memory.SelectBitmap(std::move(picture));
        ::BitBlt(dc, kPictureCentre.x - size.cx / 2, kPictureCentre.y - size.cy / 2, size.cx, size.cy, memory.get(), 0,
                 0, SRCCOPY);
    }
    // The memory DC goes, with the last bitmap.
}

void CCorrivaneCableDlg::PaintHeadingAndStatus(HDC dc, const LanguageChoice& language, const PageTextColors& colors,
                                               AccessiblePage::Line& heading, AccessiblePage::Line& status)
{
    if (m_nHeadingId != 0) {
        const win::Font headingFont = MakeFont(language, language.HeadingFontHeight, kHeadingWeight);
        heading.text = DrawPageLine(dc, headingFont, static_cast<StringId>(m_nHeadingId), kHeadingRect, colors);
    }

    if (m_nHeadingId == IDS_HEADING_INSTALLING) {
        // Where the hidden buttons would be.
        const win::Font statusFont = MakeFont(language, language.BodyFontHeight, kStatusWeight);
        status.text = DrawPageLine(dc, statusFont, IDS_STATUS_INSTALLING, kStatusRect, colors);
    }
}

void CCorrivaneCableDlg::ShowStepLabels(const LanguageChoice& language, const PageTextColors& colors)
{
    // The markup texts take a font's description, which is what a font made
    // from it would give back; they make their fonts themselves, and only
    // when they lay out.
    const LOGFONTW labelLf = MakeLogFont(language, language.LabelFontHeight, kLabelWeight);
    struct StepLabel {
        markup_win32::MarkupStaticWindow& control;
        StringId text;
        RECT rect;
        int currentWithStrip;  // the strip that shows this step as current
    };
    const StepLabel labels[] = {
        {m_htmlStep1, IDS_LABEL_STEP1, {47, 200, 195, 250}, kStripStep1},
        {m_htmlStep2, IDS_LABEL_STEP2, {52, 270, 195, 320}, kStripStep2},
        {m_htmlStep3, IDS_LABEL_STEP3, {57, 343, 195, 393}, -1},  // never current
    };
    for (const StepLabel& label : labels) {
        std::wstring text;
        LoadString(text, label.text);
        if (!label.control.HasWindow()) label.control.Create(L"", kMarkupStyle, label.rect, hwnd(), kMarkupControlId);
        label.control.SetLogFont(labelLf);
        const bool current = m_nStripBitmapId == label.currentWithStrip;
        label.control.SetTextColor(current ? colors.currentStep : colors.otherStep);
        label.control.SetBkColor(colors.background);
        // Not by colour alone: to a screen reader the other steps are unavailable.
        label.control.EnableWindow(current);
        label.control.SetVerticalCenter(true);
        // No strip, no steps: the list stays empty.
        if (m_nStripBitmapId == kNoBitmap) text = L" ";
        label.control.SetWindowText(text);
    }
}

void CCorrivaneCableDlg::ShowBody(const LanguageChoice& language, const PageTextColors& colors)
{
    const int height = BodyFontHeightOn(language, m_nHeadingId);
    if (!m_htmlBody.HasWindow()) m_htmlBody.Create(L"", kMarkupStyle, kBodyRect, hwnd(), kMarkupControlId);
    m_htmlBody.SetLogFont(MakeLogFont(language, height, kBodyWeight));
    m_htmlBody.SetTextColor(colors.body);
    m_htmlBody.SetBkColor(colors.background);
    m_htmlBody.SetWindowText(m_strBodyText);
}
