// Measures the lines of one run for the line breaker.
//
// The breaker asks for the width of its line after every word it adds. One
// measurement of the line together with the words that follow it gives the
// width of every prefix (the partial extents of the string), so the next
// words are answered from it without measuring again; a run usually costs
// one measurement per line drawn instead of one per word tried. The same
// widths then place the glyphs when the line is drawn.
#pragma once

#include "markup/markup_surface.h"
#include "markup/next_word.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class LineMeter {
public:
    // The run's font must stay selected while the meter is used.
    LineMeter(std::wstring_view run, MarkupSurface& surface) : run_(run), surface_(surface) {}
    LineMeter(const LineMeter&) = delete;
    LineMeter& operator=(const LineMeter&) = delete;

    // The word at pos (as NextWord reads it), pos moved past it; valid until
    // the next word is taken. A word the breaker puts back, by setting pos to
    // its start again, is read once.
    const MarkupWord& TakeWord(std::size_t& pos);

    // The extent of line, a line of this run whose words were taken up to
    // pos: cy is the line height even for blanks.
    TextExtent Measure(const std::wstring& line, std::size_t pos);

    // The partial extents the latest measurement gave for text, when text
    // begins what it measured; else null.
    const int* EndsOf(std::wstring_view text) const;

    // Measurements of a line with the words after it reach this many units
    // at least, and at least twice the line.
    static constexpr std::size_t kMeasuredUnits = 96;

private:
    struct ReadWord {
        std::size_t start;  // where it starts in the run
        std::size_t end;    // where the next one starts
        MarkupWord word;
    };
    bool Covers(std::wstring_view text) const;

    std::wstring_view run_;
    MarkupSurface& surface_;
    std::deque<ReadWord> read_;  // read ahead, from the word last taken on
    std::wstring measured_;      // what the latest measurement measured
    std::vector<int> ends_;      // its partial extents
    int height_ = 0;             // its height
    bool noEnds_ = false;        // the surface gave no partial extents: each line is measured alone
};
