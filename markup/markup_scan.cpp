#include "markup/markup_scan.h"

#include "markup/ascii_case.h"
#include "markup/number_text.h"
#include "markup/pixel_geometry.h"

#include <cstdint>

namespace {

// ---- Tag table -----------------------------------------------------------
// Compared in this order; the first tag whose text starts the markup wins.
// BR comes last: it was once tested only when no other tag matched, which is
// the same thing, as no tag above begins with "<BR>" and "<BR>" begins none.

enum class Tag {
    Bold,
    BoldEnd,
    Italic,
    ItalicEnd,
    Underline,
    UnderlineEnd,
    Center,
    CenterEnd,
    Strike,
    StrikeEnd,
    Big,
    BigEnd,
    Small,
    SmallEnd,
    Sub,
    SubEnd,
    Sup,
    SupEnd,
    Font,
    FontEnd,
    Code,
    CodeEnd,
    Link,
    LinkEnd,
    Rule,
    Break,
};

struct TagText {
    std::wstring_view text;  // upper case, as the comparison folds to
    Tag tag;
};

constexpr TagText kTags[] = {
    {L"<B>", Tag::Bold},        {L"</B>", Tag::BoldEnd},
    {L"<I>", Tag::Italic},      {L"</I>", Tag::ItalicEnd},
    {L"<U>", Tag::Underline},   {L"</U>", Tag::UnderlineEnd},
    {L"<CENTER>", Tag::Center}, {L"</CENTER>", Tag::CenterEnd},
    {L"<STRIKE>", Tag::Strike}, {L"</STRIKE>", Tag::StrikeEnd},
    {L"<BIG>", Tag::Big},       {L"</BIG>", Tag::BigEnd},
    {L"<SMALL>", Tag::Small},   {L"</SMALL>", Tag::SmallEnd},
    {L"<SUB>", Tag::Sub},       {L"</SUB>", Tag::SubEnd},
    {L"<SUP>", Tag::Sup},       {L"</SUP>", Tag::SupEnd},
    {L"<FONT", Tag::Font},      {L"</FONT>", Tag::FontEnd},
    {L"<CODE>", Tag::Code},     {L"</CODE>", Tag::CodeEnd},
    {L"<A HREF=", Tag::Link},   {L"</A>", Tag::LinkEnd},
    {L"<HR", Tag::Rule},        {L"<BR>", Tag::Break},
};

// FONT, A HREF and HR run on to the first '>'; every other tag is its text.
bool TakesAttributes(Tag tag)
{
    return tag == Tag::Font || tag == Tag::Link || tag == Tag::Rule;
}

const TagText* MatchTag(std::wstring_view rest)
{
    for (const TagText& t : kTags) {
        if (StartsWithNoCaseAscii(rest, t.text)) return &t;
    }
    return nullptr;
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
    if (StartsWithNoCaseAscii(a, L"COLOR")) return FontAttr::Color;
    if (StartsWithNoCaseAscii(a, L"BGCOLOR")) return FontAttr::BgColor;
    if (StartsWithNoCaseAscii(a, L"FACE")) return FontAttr::Face;
    if (StartsWithNoCaseAscii(a, L"SIZE")) return FontAttr::Size;
    return FontAttr::None;
}

ColorValue ResolveColor(std::wstring_view value, MarkupRunFormat& format)
{
    const std::wstring text(value);  // zero-terminated for the parser
    const CNamedColors color(text.c_str());
    if (color.IsSystemColor()) format.readSystemColor = true;
    return color.GetRGB();
}

void ApplyFontAttributes(std::wstring_view a, MarkupRunFormat& format)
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
        case FontAttr::Color:
            format.textColor = ResolveColor(value, format);
            break;
        case FontAttr::BgColor:
            format.bkColor = ResolveColor(value, format);
            break;
        case FontAttr::Face:
            SetFaceName(format.currentFont, value);
            break;
        case FontAttr::Size:
            format.currentFont.lfHeight =
                ClampToInt(static_cast<std::int64_t>(format.currentFont.lfHeight) - ReadDecimal(value));
            format.sizeChanged = true;
            break;
        case FontAttr::None:
            break;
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
        if (StartsWithNoCaseAscii(a, L"SIZE")) {
            const std::size_t eq = a.find(L'=');
            if (eq != std::wstring_view::npos) state.m_nRuleWidth = ReadDecimal(a.substr(eq + 1));
            return;
        }
        const std::size_t blank = a.find(L' ');
        a.remove_prefix(blank == std::wstring_view::npos ? a.size() : blank);
    }
}

// ---- A HREF ----------------------------------------------------------------
// <A HREF="target"> : the unit after the tag text and the unit before the
// '>' are taken for the quotes, whatever they are.

std::wstring LinkTarget(std::wstring_view attributes)
{
    return attributes.size() > 2 ? std::wstring(attributes.substr(1, attributes.size() - 2)) : std::wstring();
}

}  // namespace

void ApplyStyleCounts(LogFont& lf, const MarkupTextState& state)
{
    lf.lfWeight = state.m_nBold != 0 ? kFontWeightBold : kFontWeightNormal;
    lf.lfItalic = static_cast<std::uint8_t>(state.m_nItalic & 0xFF);
    lf.lfUnderline = static_cast<std::uint8_t>(state.m_nUnderline & 0xFF);
    lf.lfStrikeOut = static_cast<std::uint8_t>(state.m_nStrikeOut & 0xFF);
}

// ---- The scan ------------------------------------------------------------
// pos_ counts the markup units consumed: a tag's units when it is applied, a
// run's when it is handed over (a line-break run consumes none of its own,
// its tag did). The scan is over when every unit has been consumed.

bool MarkupScanner::Next(MarkupTextState& state, MarkupRunFormat& format, MarkupScanItem& item)
{
    state.m_bLineBreakRun = false;
    const std::size_t n = markup_.size();
    while (pos_ < n) {
        const std::wstring_view rest = markup_.substr(pos_);
        const TagText* match = MatchTag(rest);

        if (!match) {
            // Text up to the next '<'; a '<' that begins no tag is a run of its own.
            const std::size_t lt = rest.find(L'<');
            const std::size_t len = lt == std::wstring_view::npos ? rest.size() : lt == 0 ? 1 : lt;
            item = {MarkupScanItem::Kind::Run, rest.substr(0, len)};
            pos_ += len;
            return true;
        }

        // Tags with attributes run to the first '>'; without one the rest is
        // shown as text and the scan is over.
        std::wstring_view attributes;
        if (TakesAttributes(match->tag)) {
            const std::size_t gt = rest.find(L'>');
            if (gt == std::wstring_view::npos) {
                item = {MarkupScanItem::Kind::Run, rest};
                pos_ = n;
                return true;
            }
            attributes = rest.substr(match->text.size(), gt - match->text.size());
            pos_ += gt + 1;
        } else {
            pos_ += match->text.size();
        }

        switch (match->tag) {
        case Tag::Bold:
            ++state.m_nBold;
            break;
        case Tag::BoldEnd:
            Decrement(state.m_nBold);
            break;
        case Tag::Italic:
            ++state.m_nItalic;
            break;
        case Tag::ItalicEnd:
            Decrement(state.m_nItalic);
            break;
        case Tag::Underline:
            ++state.m_nUnderline;
            break;
        case Tag::UnderlineEnd:
            Decrement(state.m_nUnderline);
            break;
        case Tag::Center:
            ++state.m_nCenter;
            break;
        case Tag::CenterEnd:
            Decrement(state.m_nCenter);
            break;
        case Tag::Strike:
            ++state.m_nStrikeOut;
            break;
        case Tag::StrikeEnd:
            Decrement(state.m_nStrikeOut);
            break;
        case Tag::Big:
            Grow(format.currentFont, 1);
            break;
        case Tag::BigEnd:
            Grow(format.currentFont, -1);
            break;
        case Tag::Small:
            Grow(format.currentFont, -1);
            break;
        case Tag::SmallEnd:
            Grow(format.currentFont, 1);
            break;
        case Tag::Sub:
            ++state.m_nSubscript;
            break;
        case Tag::SubEnd:
            Decrement(state.m_nSubscript);
            break;
        case Tag::Sup:
            ++state.m_nSuperscript;
            break;
        case Tag::SupEnd:
            Decrement(state.m_nSuperscript);
            break;
        case Tag::Font:
            ApplyFontAttributes(attributes, format);
            break;
        case Tag::FontEnd:
            format.textColor = format.startTextColor;
            format.bkColor = format.startBkColor;
            format.currentFont = format.baseFont;
            if (format.sizeChanged) {
                format.sizeChanged = false;
                item = {MarkupScanItem::Kind::FontSizeEnds, {}};
                return true;
            }
            break;
        case Tag::Code:
            SetFaceName(format.currentFont, L"Courier New");
            break;
        case Tag::CodeEnd:
            format.currentFont = format.baseFont;
            break;
        case Tag::Link:
            format.linkTarget = LinkTarget(attributes);
            state.m_bInLink = true;
            break;
        case Tag::LinkEnd:
            state.m_bInLink = false;
            break;
        case Tag::Rule:
            ApplyRuleAttributes(attributes, state);
            ++state.m_nPendingRules;
            state.m_bLineBreakRun = true;
            item = {MarkupScanItem::Kind::Run, L"\r\n"};
            return true;
        case Tag::Break:
            state.m_bLineBreakRun = true;
            item = {MarkupScanItem::Kind::Run, L"\r\n"};
            return true;
        }
    }
    return false;
}
