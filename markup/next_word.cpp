#include "markup/next_word.h"

#include "markup/entity_table.h"
#include "markup/line_break_class.h"

#include <type_traits>

namespace {

char32_t UnitAt(std::wstring_view text, std::size_t pos)
{
    return static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[pos]));
}

struct WrittenChar {
    char32_t codePoint;
    std::size_t length;  // in units
};

// The character written at pos: a surrogate pair (a character beyond the first
// plane, such as a rare ideograph) is one character of two units; a lone
// surrogate stands for itself.
WrittenChar CharAt(std::wstring_view text, std::size_t pos)
{
    const char32_t unit = UnitAt(text, pos);
    if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < text.size()) {
        const char32_t low = UnitAt(text, pos + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 2};
    }
    return {unit, 1};
}

// An entity breaks like its character, except that one decoding to a blank
// ("&nbsp;", or a code not in the table) is a blank that holds words together.
LineBreakClass EntityBreakClass(wchar_t decoded)
{
    return decoded == L' ' ? LineBreakClass::Joined : LineBreakClassOf(static_cast<char32_t>(decoded));
}

// How the character that the word would take next at pos breaks. A written
// blank, a line feed or the end of the text ends the word by itself, so no
// break is made in front of them.
LineBreakClass NextBreakClass(std::wstring_view text, std::size_t pos)
{
    if (pos < text.size() && text[pos] == L'\r') ++pos;
    if (pos >= text.size()) return LineBreakClass::Joined;
    const wchar_t ch = text[pos];
    if (ch == L' ' || ch == L'\n') return LineBreakClass::Joined;
    if (ch == ENTITY_MARK) return EntityBreakClass(pos + 1 < text.size() ? EntityCharForCode(text[pos + 1]) : L' ');
    return LineBreakClassOf(CharAt(text, pos).codePoint);
}

}  // namespace

MarkupWord NextWord(std::wstring_view text, std::size_t& pos)
{
    MarkupWord word;
    const std::size_t n = text.size();
    // The class of the character ahead, once looked at, so each is looked up once.
    bool aheadKnown = false;
    LineBreakClass ahead = LineBreakClass::Other;
    while (pos < n) {
        if (text[pos] == L'\r') {
            ++pos;
            if (pos >= n) break;
        }
        const wchar_t ch = text[pos];
        if (ch == L'\n') {
            word.text += L' ';
            word.endedAtLineFeed = true;
            ++pos;
            return word;
        }
        LineBreakClass taken;
        if (ch == ENTITY_MARK) {
            // Every read stays inside the run, even for a mark at its end.
            const wchar_t decoded = pos + 1 < n ? EntityCharForCode(text[pos + 1]) : L' ';
            word.text += decoded;
            pos += pos + 1 < n ? 2 : 1;
            taken = aheadKnown ? ahead : EntityBreakClass(decoded);
        } else {
            const WrittenChar c = CharAt(text, pos);
            // A word joiner only holds its neighbours together: it takes no
            // room and is never drawn.
            if (ch != kWordJoiner) {
                word.text += ch;
                if (c.length == 2) word.text += text[pos + 1];
            }
            pos += c.length;
            if (ch == L' ') return word;
            taken = aheadKnown ? ahead : LineBreakClassOf(c.codePoint);
        }
        word.lastClass = taken;
        // Between two characters of Chinese or Japanese text.
        ahead = NextBreakClass(text, pos);
        aheadKnown = true;
        if (MayBreakBetween(taken, ahead)) return word;
    }
    word.runsOn = !word.text.empty();
    return word;
}

bool WordGoesOn(LineBreakClass last, std::wstring_view next)
{
    std::size_t pos = 0;
    if (pos < next.size() && next[pos] == L'\r') ++pos;
    if (pos >= next.size()) return true;
    if (next[pos] == L' ' || next[pos] == L'\n') return false;
    return !MayBreakBetween(last, NextBreakClass(next, 0));
}
