// fitcheck: does every text of every language fit its place in the wizard?
//
// Reads the very string tables that ship (this program links the same
// resources as Setup.exe), picks each language's fonts the way the program
// does at start-up, and lays every text out with the real markup control
// and the real fonts. The rules, for every language alike:
//   body (160 204 205 210 206 141 137)  no line left undrawn at the bottom of
//                                       the 393 x 169 body; 137 and 141 one
//                                       pixel lower, as the wizard draws them
//   step labels (211 212 213)           the whole block inside 148/143/138 x 50
//   headings (214..218)                 inside their box, x 232 to 612
//   status line (219)                   inside its box, x 470 to 612, where the
//                                       buttons' right edge (608) is
//   captions (201 202 207 208 209)      inside the 100-px buttons, with padding
//   any markup text                     no single word wider than its box
//                                       (the control never breaks inside one)
// One line per language and text with the figures; a "FAIL" line for each
// overflow. It also checks that the faces the program asks for resolve to
// the fonts that stand in for them, since otherwise it measures the wrong
// fonts. Exit code 0 when everything fits, 1 otherwise.

#include "app/language_choice.h"
#include "app/string_catalogue.h"
#include "app/string_ids.h"
#include "app/win32/resource_string_source.h"
#include "markup/markup_static.h"
#include "markup/win32/markup_static_window.h"
#include "markup/win32/system_colors.h"
#include "win/dib.h"
#include "win/gdi.h"
#include "win/utf8.h"
#include "win/owned.h"
#include "win/win32.h"
#include "win/window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Language {
  const char* tag;
  LangId reaching;  // the LangId that start-up produces for it
};

// Every table of the catalogue, by the value that reaches it.
const Language kLanguages[] = {
    {"da", 1030},    {"de", 1031},    {"en", 1033},    {"es", 1034},    {"fr", 1036},    {"fr-CA", 3084},
    {"it", 1040},    {"ja", 1041},    {"ko", 1042},    {"nl", 1043},    {"pt-BR", 1046}, {"pt-PT", 2070},
    {"ru", 1049},    {"sv", 1053},    {"zh-CN", 2052}, {"zh-HK", 3076}, {"zh-TW", 1028},
};

// The wizard's geometry, in client pixels.
constexpr int kBodyWidth = 625 - 232;
constexpr int kBodyHeight = 417 - 248;
constexpr int kHeadingLeft = 232;
constexpr int kStatusLeft = 470;
constexpr int kLineRight = 612;  // right edge of the heading's and the status line's boxes
constexpr int kButtonWidth = 100;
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

const StringId kBodies[] = {160, 204, 205, 210, 206, 141, 137};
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

void Print(const std::wstring& line) {
  const std::string utf8 = win::ToUtf8(line + L"\n");
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

std::wstring Format(const wchar_t* format, ...) {
  wchar_t buffer[512];
  va_list args;
  va_start(args, format);
  std::vswprintf(buffer, 512, format, args);
  va_end(args);
  return buffer;
}

LOGFONTW MakeLogFont(const std::wstring& face, int height, int weight) {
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
std::wstring ResolvedNames(const LOGFONTW& lf) {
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
int LineWidth(const LOGFONTW& lf, const std::wstring& text) {
  win::WindowDC screen(nullptr);
  const win::Font font = win::CreateFontFrom(lf);
  win::SelectScope use(screen.get(), font.get());
  RECT rect = {0, 0, 0, 0};
  ::DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE);
  return rect.right - rect.left;
}

int LineWidth(HFONT font, const std::wstring& text) {
  win::WindowDC screen(nullptr);
  win::SelectScope use(screen.get(), font);
  RECT rect = {0, 0, 0, 0};
  ::DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE);
  return rect.right - rect.left;
}

// The widest word the control would have to place on a line of its own: it
// breaks lines only at blanks, line feeds and between runs (tags), and
// draws a plain run with weight 400 and a bold one with 700.
struct Word {
  std::wstring text;
  int width = 0;
};
Word WidestWord(const std::wstring& markup, const std::wstring& face, int height) {
  const LOGFONTW plain = MakeLogFont(face, height, 400);
  const LOGFONTW bold = MakeLogFont(face, height, 700);
  Word widest;
  int boldDepth = 0;
  std::wstring word;
  auto flush = [&] {
    if (word.empty()) return;
    const int w = LineWidth(boldDepth > 0 ? bold : plain, word);
    if (w > widest.width) widest = Word{word, w};
    word.clear();
  };
  for (size_t i = 0; i < markup.size(); ++i) {
    const wchar_t ch = markup[i];
    if (ch == L'<') {
      const size_t end = markup.find(L'>', i);
      if (end != std::wstring::npos) {
        flush();
        std::wstring tag = markup.substr(i + 1, end - i - 1);
        for (auto& c : tag) c = static_cast<wchar_t>(std::towlower(c));
        if (tag == L"b") ++boldDepth;
        if (tag == L"/b" && boldDepth > 0) --boldDepth;
        i = end;
        continue;
      }
    }
    if (ch == L' ' || ch == L'\n' || ch == L'\r') {
      flush();
      continue;
    }
    word += ch;
  }
  flush();
  return widest;
}

// A top-down 32-bit DIB in a memory DC, for the control to print into.
class Canvas {
 public:
  Canvas(int width, int height) {
    win::WindowDC screen(nullptr);
    dc_ = win::MemoryDC(screen.get());
    void* bits = nullptr;
    win::Bitmap dib = win::CreateTopDownDib(width, height, &bits);
    if (dc_ && dib) dc_.SelectBitmap(std::move(dib));
  }
  HDC dc() const { return dc_.get(); }

 private:
  win::MemoryDC dc_;
};

// Lays texts out with the real control in a box of a given width and a
// height far beyond any text, so that no line is held back: the measured
// bottom is the bottom of the last line. A line is drawn in a box of height
// H exactly when its bottom (baseline + descent) is at most H, so the text
// fits when this bottom is.
class Layout {
 public:
  bool Create() {
    markup_win32::InstallSystemColors();
    // The control lays out only while visible; the frame is off the desktop.
    const RECT frameRect = {-20000, -20000, -20000 + 1000, -20000 + kTallHeight};
    return frame_.Create(WS_EX_TOOLWINDOW, L"fitcheck", WS_POPUP | WS_VISIBLE, frameRect, nullptr);
  }

  struct Extent {
    int top = 0;
    int bottom = 0;
  };

  Extent Measure(const std::wstring& text, const LOGFONTW& lf, int width) {
    markup_win32::MarkupStaticWindow& control = ControlOfWidth(width);
    control.SetLogFont(lf);
    control.SetTextColor(RGB(0, 0, 0));
    // The measuring pass of vertical centring records the block's extent as
    // laid out from the top. But the drawing pass that follows it in the same
    // paint goes on adding each line's advance to the bottom figure, so what
    // the control holds afterwards is the block's bottom B plus the advances
    // A. A second paint without centring adds A once more: B = 2 * first -
    // second. (Should the drawing pass ever stop adding, A is 0 and this
    // still gives B.)
    control.SetVerticalCenter(true);
    const int first = Paint(control, text, width);
    const int top = control.Markup().TextTop();
    control.SetVerticalCenter(false);
    const int second = Paint(control, text, width);
    return Extent{top, 2 * first - second};
  }

 private:
  static constexpr int kTallHeight = 4000;

  // Lays the text out (SetWindowText paints at once, or, where nothing is
  // painted off the desktop, a print does) and returns the bottom figure.
  static int Paint(markup_win32::MarkupStaticWindow& control, const std::wstring& text, int width) {
    control.SetWindowText(text);
    CMarkupStatic& markup = control.Markup();
    if (markup.IsRecalcPending()) {
      Canvas scratch(width, kTallHeight);
      control.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(scratch.dc()), PRF_CLIENT);
    }
    return markup.TextBottom();
  }

  markup_win32::MarkupStaticWindow& ControlOfWidth(int width) {
    for (auto& c : controls_)
      if (c.width == width) return *c.control;
    controls_.push_back({width, std::make_unique<markup_win32::MarkupStaticWindow>()});
    const RECT rect = {0, 0, width, kTallHeight};
    controls_.back().control->Create(L"", WS_CHILD | WS_VISIBLE, rect, frame_.hwnd(), 200);
    return *controls_.back().control;
  }

  struct SizedControl {
    int width;
    std::unique_ptr<markup_win32::MarkupStaticWindow> control;
  };
  win::Window frame_;
  std::vector<SizedControl> controls_;
};

// Prints the figures of one text, and a FAIL line if it does not fit.
void Report(const Language& language, StringId id, const wchar_t* what, bool fits, const std::wstring& figures,
            const std::wstring& overflow) {
  const std::wstring head = Format(L"%-5hs %u %-7ls ", language.tag, id, what);
  if (fits) {
    Print(head + figures + L" ok");
    return;
  }
  ++g_failures;
  Print(head + figures + L" overflow");
  Print(Format(L"FAIL %hs %u (%ls): ", language.tag, id, what) + overflow);
}

std::wstring Snippet(const std::wstring& s) { return s.size() > 40 ? s.substr(0, 40) + L"..." : s; }

bool CheckFaces() {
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

void CheckLanguage(const Language& language, Layout& layout, const StringBlockSource& catalogue) {
  LanguageFacts facts;
  facts.systemDefault = facts.userDefault = language.reaching;
  facts.userUi = language.reaching;
  LanguageChoice choice;
  ChooseDisplayLanguage(facts, choice);
  if (choice.LangId != language.reaching) {
    ++g_failures;
    Print(Format(L"FAIL %hs: start-up chooses %u, not %u", language.tag, choice.LangId, language.reaching));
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
  auto checkWords = [&](StringId id, const std::wstring& text, int height, int width) {
    const Word widest = WidestWord(text, face, height);
    if (widest.width > width) {
      Report(language, id, L"word", false, Format(L"widest=%d/%d", widest.width, width),
             Format(L"the word \"%ls\" is %d px wide, the box %d", Snippet(widest.text).c_str(), widest.width,
                    width));
    }
  };

  for (const StringId id : kBodies) {
    const bool longBody = id == IDS_BODY_UNSUPPORTED || id == IDS_BODY_READY;
    const int height = choice.BodyFontHeight - (longBody ? 1 : 0);
    const std::wstring text = load(id);
    const Layout::Extent e = layout.Measure(text, MakeLogFont(face, height, kBodyWeight), kBodyWidth);
    Report(language, id, L"body",
           e.bottom <= kBodyHeight, Format(L"bottom=%d/%d spare=%d", e.bottom, kBodyHeight, kBodyHeight - e.bottom),
           Format(L"the text runs %d px below the body (bottom %d of %d): its last lines are not drawn",
                  e.bottom - kBodyHeight, e.bottom, kBodyHeight));
    checkWords(id, text, height, kBodyWidth);
  }

  for (const StepLabel& label : kLabels) {
    const std::wstring text = load(label.id);
    const Layout::Extent e = layout.Measure(text, MakeLogFont(face, choice.LabelFontHeight, kLabelWeight),
                                            label.width);
    const int block = e.bottom - e.top;
    Report(language, label.id, L"label", block <= label.height,
           Format(L"block=%d/%d", block, label.height),
           Format(L"the label is %d px high, its box %d x %d: centred, it is cut at top and bottom", block,
                  label.width, label.height));
    checkWords(label.id, text, choice.LabelFontHeight, label.width);
  }

  for (const StringId id : kHeadings) {
    const int right = kHeadingLeft + LineWidth(MakeLogFont(face, choice.HeadingFontHeight, kHeadingWeight), load(id));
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

  // The buttons get no font of their own; measured with the dialog's font
  // and with the stock GUI font, whichever is wider.
  const win::Font dialogFont = win::CreateFontFrom(MakeLogFont(L"MS Shell Dlg", -11, 400));
  const HFONT guiFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  for (const StringId id : kCaptions) {
    const std::wstring text = load(id);
    const int width = std::max(LineWidth(dialogFont.get(), text), LineWidth(guiFont, text));
    const int room = kButtonWidth - 2 * kButtonPadding;
    Report(language, id, L"caption", width <= room, Format(L"width=%d/%d", width, room),
           Format(L"the caption is %d px wide; the button leaves %d", width, room));
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const char* only = nullptr;
  std::string onlyTag;
  if (argc > 1) {
    for (const wchar_t* p = argv[1]; *p; ++p) onlyTag += static_cast<char>(*p);
    only = onlyTag.c_str();
  }
  const bool facesOk = CheckFaces();
  Layout layout;
  if (!layout.Create()) {
    Print(L"FAIL cannot create a window to lay the texts out in");
    return 1;
  }
  const ResourceStringSource catalogue(::GetModuleHandleW(nullptr));
  int languages = 0;
  for (const Language& language : kLanguages) {
    if (only && std::strcmp(only, language.tag) != 0) continue;
    CheckLanguage(language, layout, catalogue);
    ++languages;
  }
  if (languages == 0) {
    Print(L"FAIL no such language");
    return 1;
  }
  if (!facesOk) ++g_failures;
  Print(Format(L"%d languages checked, %d overflows", languages, g_failures));
  std::fflush(stdout);
  return g_failures == 0 ? 0 : 1;
}
