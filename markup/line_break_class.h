// Where a line may break between two characters that touch, with no blank
// between them. Chinese and Japanese are written without blanks, so their
// lines break between almost any two characters; every other script breaks
// only at blanks and line feeds, which NextWord handles itself.
#pragma once

#include <cstdint>

enum class LineBreakClass : std::uint8_t {
    Other,        // Latin, Cyrillic, digits, ...: no break of its own
    Ideograph,    // Han, kana, CJK symbols, full-width forms: breaks on both sides
    IdeoNoStart,  // 、。」ー small kana ...: an ideograph that may not start a line
    IdeoNoEnd,    // 「（【 ...: an ideograph that may not end a line
    NoStart,      // ) , . ” ’ …: never a line start beside an ideograph
    NoEnd,        // ( “ ‘: never a line end beside an ideograph
    Joined,       // no-break blanks, joiners and Hangul: never a break on either side
};

// The class of a Unicode code point (not a UTF-16 unit).
LineBreakClass LineBreakClassOf(char32_t codePoint);

// A break between two touching characters: only where one of them is
// ideographic, the first may end a line and the second may start one. So a
// text without ideographs gets no break here at all.
bool MayBreakBetween(LineBreakClass before, LineBreakClass after);
