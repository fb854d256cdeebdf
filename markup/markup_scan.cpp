#include "markup/markup_scan.h"

#include "markup/pixel_geometry.h"

#include <cstdint>

namespace {

// ---- Tag table -----------------------------------------------------------
// Compared in this order; the first tag whose text starts the markup wins.

enum class Tag {
    Bold, BoldEnd, Italic, ItalicEnd, Underline, UnderlineEnd, Center, CenterEnd,
    Strike, StrikeEnd, Big, BigEnd, Small, SmallEnd, Sub, SubEnd, Sup, SupEnd,
    Font, FontEnd, Code, CodeEnd, Link, LinkEnd, Rule,
};

struct TagText {
    const wchar_t* text;
    Tag tag;
};

const TagText kTags[] = {
    {L"<B>", Tag::Bold},           {L"</B>", Tag::BoldEnd},
    {L"<I>", Tag::Italic},         {L"</I>", Tag::ItalicEnd},
    {L"<U>", Tag::Underline},      {L"</U>", Tag::UnderlineEnd},
    {L"<CENTER>", Tag::Center},    {L"</CENTER>", Tag::CenterEnd},
    {L"<STRIKE>", Tag::Strike},    {L"</STRIKE>", Tag::StrikeEnd},
    {L"<BIG>", Tag::Big},          {L"</BIG>", Tag::BigEnd},
    {L"<SMALL>", Tag::Small},      {L"</SMALL>", Tag::SmallEnd},
    {L"<SUB>", Tag::Sub},          {L"</SUB>", Tag::SubEnd},
    {L"<SUP>", Tag::Sup},          {L"</SUP>", Tag::SupEnd},
    {L"<FONT", Tag::Font},         {L"</FONT>", Tag::FontEnd},
    {L"<CODE>", Tag::Code},        {L"</CODE>", Tag::CodeEnd},
    {L"<A HREF=", Tag::Link},      {L"</A>", Tag::LinkEnd},
    {L"<HR", Tag::Rule},
};

wchar_t FoldAscii(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Only the ASCII letters fold; the prefix must fit in the text.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view upperPrefix)
{
    if (text.size() < upperPrefix.size()) return false;
    for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
        if (FoldAscii(text[i]) != upperPrefix[i]) return false;
    }
    return true;
}

bool IsSpaceForNumber(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

void Decrement(int& count)
{
    if (count != 0) --count;
}

// One unit larger moves a cell height up and a character height (negative)
// further down; one unit smaller the other way.
void Grow(LogFont& lf, int units)
{
    lf.lfHeight = AddClamped(lf.lfHeight, lf.lfHeight > 0 ? units : -units);
}

// ---- FONT ------------------------------------------------------------------
// [blank | COLOR"v" | BGCOLOR"v" | FACE"v" | SIZE"v" | other-word]...
// Anything up to the first double quote after an attribute name is skipped,
// so COLOR="red" and COLOR "red" read alike; unquoted values are not read.

enum class FontAttr { None, Color, BgColor, Face, Size };

FontAttr MatchFontAttr(std::wstring_view a)
{
    if (StartsWithNoCase(a, L"COLOR")) return FontAttr::Color;
    if (StartsWithNoCase(a, L"BGCOLOR")) return FontAttr::BgColor;
    if (StartsWithNoCase(a, L"FACE")) return FontAttr::Face;
    if (StartsWithNoCase(a, L"SIZE")) return FontAttr::Size;
    return FontAttr::None;
}

ColorValue ResolveColor(std::wstring_view value)
{
    const std::wstring text(value);  // zero-terminated for the parser
    return CNamedColors(text.c_str()).GetRGB();
}

void ApplyFontAttributes(std::wstring_view a, MarkupPassState& pass)
{
    while (!a.empty()) {
        if (a.front() == L' ') {
            a.remove_prefix(1);
            continue;
        }
        const FontAttr attr = MatchFontAttr(a);
        if (attr == FontAttr::None) {
            const std::size_t blank = a.find(L' ');
            a.remove_prefix(blank == std::wstring_view::npos ? a.size() : blank);
            continue;
        }
        const std::size_t open = a.find(L'"');
        if (open == std::wstring_view::npos) return;
        a.remove_prefix(open + 1);
        const std::size_t close = a.find(L'"');
        if (close == std::wstring_view::npos) continue;  // unclosed: no effect
        const std::wstring_view value = a.substr(0, close);
        a.remove_prefix(close + 1);
        switch (attr) {
        case FontAttr::Color: pass.textColor = ResolveColor(value); break;
        case FontAttr::BgColor: pass.bkColor = ResolveColor(value); break;
        case FontAttr::Face: SetFaceName(pass.currentFont, value); break;
        case FontAttr::Size:
            pass.currentFont.lfHeight = ClampToInt(static_cast<std::int64_t>(pass.currentFont.lfHeight) -
                                                   ReadMarkupInt(value));
            pass.sizeChanged = true;
            break;
        case FontAttr::None: break;
        }
    }
}

// ---- HR --------------------------------------------------------------------
// [blank | SIZE ... = number-to-the-end | other-word]...

void ApplyRuleAttributes(std::wstring_view a, MarkupTextState& state)
{
    while (!a.empty()) {
        if (a.front() == L' ') {
            a.remove_prefix(1);
            continue;
        }
        if (StartsWithNoCase(a, L"SIZE")) {
            const std::size_t eq = a.find(L'=');
            if (eq != std::wstring_view::npos) state.m_nRuleWidth = ReadMarkupInt(a.substr(eq + 1));
            return;
        }
        const std::size_t blank = a.find(L' ');
        a.remove_prefix(blank == std::wstring_view::npos ? a.size() : blank);
    }
}

void LineBreakRun(MarkupTextState& state, MarkupRunSink& sink)
{
    state.m_bLineBreakRun = true;
    sink.DrawRun(L"\r\n");
    state.m_bLineBreakRun = false;
}

}  // namespace

int ReadMarkupInt(std::wstring_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpaceForNumber(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > std::int64_t(INT_MAX) + 1) value = std::int64_t(INT_MAX) + 1;
    }
    return ClampToInt(negative ? -value : value);
}

// ---- The scan ------------------------------------------------------------
// pos is the number of markup units consumed; the scan ends when it reaches
// the end, which is when the original character count reaches 0.

void ScanMarkup(std::wstring_view markup, MarkupTextState& state, MarkupPassState& pass,
                MarkupRunSink& sink)
{
    const std::size_t n = markup.size();
    std::size_t pos = 0;
    while (pos < n) {
        const std::wstring_view rest = markup.substr(pos);
        const TagText* match = nullptr;
        for (const TagText& t : kTags) {
            if (StartsWithNoCase(rest, t.text)) {
                match = &t;
                break;
            }
        }

        if (!match) {
            const std::size_t lt = rest.find(L'<');
            if (lt == std::wstring_view::npos) {
                sink.DrawRun(rest);
                pos = n;
            } else if (StartsWithNoCase(rest, L"<BR>")) {
                pos += 4;
                LineBreakRun(state, sink);
            } else {
                // A '<' that begins no tag is a run of its own.
                const std::size_t len = lt == 0 ? 1 : lt;
                sink.DrawRun(rest.substr(0, len));
                pos += len;
            }
            continue;
        }

        // Tags with attributes run to the first '>'; without one the rest is
        // shown as text and the scan is over.
        std::size_t gt = 0;
        if (match->tag == Tag::Font || match->tag == Tag::Link || match->tag == Tag::Rule) {
            gt = rest.find(L'>');
            if (gt == std::wstring_view::npos) {
                sink.DrawRun(rest);
                pos = n;
                continue;
            }
            pos += gt + 1;
        } else {
            pos += std::wstring_view(match->text).size();
        }

        switch (match->tag) {
        case Tag::Bold: ++state.m_nBold; break;
        case Tag::BoldEnd: Decrement(state.m_nBold); break;
        case Tag::Italic: ++state.m_nItalic; break;
        case Tag::ItalicEnd: Decrement(state.m_nItalic); break;
        case Tag::Underline: ++state.m_nUnderline; break;
        case Tag::UnderlineEnd: Decrement(state.m_nUnderline); break;
        case Tag::Center: ++state.m_nCenter; break;
        case Tag::CenterEnd: Decrement(state.m_nCenter); break;
        case Tag::Strike: ++state.m_nStrikeOut; break;
        case Tag::StrikeEnd: Decrement(state.m_nStrikeOut); break;
        case Tag::Big: Grow(pass.currentFont, 1); break;
        case Tag::BigEnd: Grow(pass.currentFont, -1); break;
        case Tag::Small: Grow(pass.currentFont, -1); break;
        case Tag::SmallEnd: Grow(pass.currentFont, 1); break;
        case Tag::Sub: ++state.m_nSubscript; break;
        case Tag::SubEnd: Decrement(state.m_nSubscript); break;
        case Tag::Sup: ++state.m_nSuperscript; break;
        case Tag::SupEnd: Decrement(state.m_nSuperscript); break;
        case Tag::Font: ApplyFontAttributes(rest.substr(5, gt - 5), pass); break;
        case Tag::FontEnd:
            pass.textColor = pass.startTextColor;
            pass.bkColor = pass.startBkColor;
            pass.currentFont = pass.baseFont;
            if (pass.sizeChanged) {
                sink.EndFontSize();
                pass.sizeChanged = false;
            }
            break;
        case Tag::Code: SetFaceName(pass.currentFont, L"Courier New"); break;
        case Tag::CodeEnd: pass.currentFont = pass.baseFont; break;
        case Tag::Link:
            // <A HREF="target"> : the units after '=' and before '>' are the quotes.
            pass.linkTarget = gt > 10 ? std::wstring(rest.substr(9, gt - 10)) : std::wstring();
            state.m_bInLink = true;
            break;
        case Tag::LinkEnd: state.m_bInLink = false; break;
        case Tag::Rule:
            ApplyRuleAttributes(rest.substr(3, gt - 3), state);
            ++state.m_nPendingRules;
            LineBreakRun(state, sink);
            break;
        }
    }
}
