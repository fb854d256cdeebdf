// Measures the lines of one run for the line breaker.
//
// The breaker asks for the width of its line after every word it adds. One
// measurement of the line together with the words that follow it gives the
// width of every prefix (the partial extents of the string), so the next
// words are answered from it without measuring again; a run usually costs
// one measurement per line drawn instead of one per word tried. The same
// widths then fill the line's cells when it is drawn.
#pragma once

#include "markup/markup_surface.h"
#include "markup/next_word.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a meter reads and measures into, kept by the layout pass from run to
// run so that it is allocated once, not for every run.
struct LineMeterBuffers {
    struct ReadWord {
        std::size_t start;  // where it starts in the run
        std::size_t end;    // where the next one starts
        MarkupWord word;
    };
    std::vector<ReadWord> words;
    std::wstring measured;
    std::vector<int> ends;
};

class LineMeter {
public:
    // The run's font must stay selected while the meter is used; the meter
    // uses the buffers until it goes.
    LineMeter(std::wstring_view run, MarkupSurface& surface, LineMeterBuffers& buffers);
    LineMeter(const LineMeter&) = delete;
    LineMeter& operator=(const LineMeter&) = delete;

    // The word at pos (as NextWord reads it), pos moved past it; valid until
    // the meter is next called. A word the breaker puts back, by setting pos
    // to its start again, is read once.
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
    void ReadWordAt(std::size_t pos);  // onto the end of the words read
    bool Covers(std::wstring_view text) const;

    std::wstring_view run_;
    MarkupSurface& surface_;
    // The words read: from read_[first_], the word last taken, on.
    std::vector<LineMeterBuffers::ReadWord>& read_;
    std::size_t first_ = 0;
    std::wstring& measured_;  // what the latest measurement measured
    std::vector<int>& ends_;  // its partial extents
    int height_ = 0;          // its height
    bool noEnds_ = false;     // the surface gave no partial extents: each line is measured alone
};
