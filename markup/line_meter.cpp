#include "markup/line_meter.h"

#include <algorithm>

LineMeter::LineMeter(std::wstring_view run, MarkupSurface& surface, LineMeterBuffers& buffers)
    : run_(run), surface_(surface), read_(buffers.words), measured_(buffers.measured), ends_(buffers.ends)
{
    read_.clear();
    measured_.clear();
    ends_.clear();
}

// The words read stay, from the one last taken on, a chain in the run's
// order: the breaker may put that one back, and a measurement reads the
// ones after it.
const MarkupWord& LineMeter::TakeWord(std::size_t& pos)
{
    while (first_ < read_.size() && read_[first_].start < pos) ++first_;
    // The words behind go once they are half of what is kept, so that a
    // long run keeps a line's worth, not all it read.
    if (first_ >= 32 && 2 * first_ >= read_.size()) {
        read_.erase(read_.begin(), read_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
    if (first_ == read_.size() || read_[first_].start != pos) {
        read_.clear();
        first_ = 0;
        ReadWordAt(pos);
    }
    pos = read_[first_].end;
    return read_[first_].word;
}

void LineMeter::ReadWordAt(std::size_t pos)
{
    const std::size_t start = pos;
    MarkupWord word = NextWord(run_, pos);
    read_.push_back({start, pos, std::move(word)});
}

bool LineMeter::Covers(std::wstring_view text) const
{
    return !text.empty() && text.size() <= measured_.size() && measured_.compare(0, text.size(), text) == 0;
}

// The words after the line go into the measurement until it is long enough,
// or the run or the line ends; a line feed ends any line. Equal text in the
// same font has equal widths, so any line that begins the measured text is
// answered from it.
TextExtent LineMeter::Measure(const std::wstring& line, std::size_t pos)
{
    if (line.empty() || noEnds_) return surface_.MeasureText(line);
    if (!Covers(line)) {
        measured_ = line;
        const std::size_t wanted = std::max(kMeasuredUnits, 2 * line.size());
        measured_.reserve(wanted + 32);
        // The words after pos, from the chain where it has them.
        std::size_t next = first_;
        while (next < read_.size() && read_[next].start != pos) ++next;
        const bool inChain = next < read_.size() || (read_.size() > first_ && read_.back().end == pos);
        const bool lineEnded = next > first_ && read_[next - 1].end == pos && read_[next - 1].word.endedAtLineFeed;
        while (inChain && !lineEnded && measured_.size() < wanted && pos < run_.size()) {
            if (next == read_.size()) ReadWordAt(pos);
            const LineMeterBuffers::ReadWord& w = read_[next++];
            if (w.end == w.start) break;  // nothing more to read
            measured_ += w.word.text;
            pos = w.end;
            if (w.word.endedAtLineFeed) break;
        }
        TextExtent extent;
        if (!surface_.MeasureTextEnds(measured_, extent, ends_) || ends_.size() < measured_.size()) {
            noEnds_ = true;
            measured_.clear();
            ends_.clear();
            return surface_.MeasureText(line);
        }
        height_ = extent.cy;
    }
    return TextExtent{ends_[line.size() - 1], height_};
}

const int* LineMeter::EndsOf(std::wstring_view text) const
{
    return Covers(text) ? ends_.data() : nullptr;
}
