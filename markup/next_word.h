// Cuts a run of encoded markup into words for the line breaker.
#pragma once

#include "markup/line_break_class.h"

#include <cstddef>
#include <string>
#include <string_view>

// U+2060: no line breaks on either side of it, and it is never drawn.
constexpr wchar_t kWordJoiner = 0x2060;

struct MarkupWord {
    std::wstring text;             // decoded, with its one trailing blank if any
    bool endedAtLineFeed = false;  // the line feed became that blank
    // It ran to the end of the text with no blank, line feed or break after
    // it: whatever text follows (the next run, after a tag) may go on with it.
    bool runsOn = false;
    LineBreakClass lastClass = LineBreakClass::Other;  // how its last character breaks
};

// Reads the word starting at pos and moves pos past it. A word runs up to and
// including one written blank, or ends at a line feed; carriage returns are
// dropped; entity codes become their characters (an "&nbsp;" blank does not
// end the word). In Chinese and Japanese text a word also ends wherever a line
// may break between two characters (see line_break_class.h), so a word there
// is often one ideograph with the punctuation that must stay with it. A
// word joiner (U+2060) keeps the characters on either side in one word and
// is left out of its text. A surrogate pair is never split. At the end of the
// text the word is empty.
MarkupWord NextWord(std::wstring_view text, std::size_t& pos);

// Whether a word that runs on, its last character of class last, goes on into
// next, the text that follows it after a tag: not where next starts with a
// blank or a line feed, nor where Chinese or Japanese may break between the
// two characters. A next that holds nothing but a carriage return starts no
// word of its own, so the word goes on past it.
bool WordGoesOn(LineBreakClass last, std::wstring_view next);
