// Cuts a run of encoded markup into words for the line breaker.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct MarkupWord {
    std::wstring text;             // decoded, with its one trailing blank if any
    bool endedAtLineFeed = false;  // the line feed became that blank
};

// Reads the word starting at pos and moves pos past it. A word runs up to and
// including one written blank, or ends at a line feed; carriage returns are
// dropped; entity codes become their characters (an "&nbsp;" blank does not
// end the word). In Chinese and Japanese text a word also ends wherever a line
// may break between two characters (see line_break_class.h), so a word there
// is often one ideograph with the punctuation that must stay with it. A
// surrogate pair is never split. At the end of the text the word is empty.
MarkupWord NextWord(std::wstring_view text, std::size_t& pos);
