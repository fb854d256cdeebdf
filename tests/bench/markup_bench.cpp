// Layout of markup of growing size, from one body text to about 1 MB, on the
// recording surface. Time per byte should stay flat as the text grows; the
// measure calls per word show what one word costs the line breaker.

#include "markup/markup_static.h"
#include "tests/markup/recording_link_platform.h"
#include "tests/markup/recording_surface.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The wizard's own kinds of body text: bold runs, line feeds, BR and an
// accent-coloured FONT.
const wchar_t* const kBodies[] = {
    L"This program will prepare your computer by installing the <b>Microsoft Windows Easy Transfer</b> "
    L"software on PCs running <b>Windows XP</b> or <b>Windows Vista&reg;</b>, enabling them to transfer "
    L"files, settings and user account information to a PC running the <b>Windows 7</b> operating "
    L"system.\n\n\nPlease click \x201CNext\x201D to begin installation, or \x201C" L"Cancel\x201D to exit",
    L"The <b>Windows Easy Transfer</b> software is already built into this computer\x2019s Windows 7 "
    L"operating system.<br><br><font color=\"#00AEEF\"><b>If you are transferring data from a PC running "
    L"Windows XP or Windows Vista, please install this software on that machine.</b></font>\n\nFor more "
    L"information, please refer to the <b>Quick Start Guide</b>.",
};

std::wstring MarkupOfSize(std::size_t size)
{
    std::wstring text;
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += kBodies[i % 2];
        text += L"\n";
    }
    return text;
}

long CountWords(const std::wstring& text)
{
    long words = 0;
    bool inWord = false;
    for (wchar_t c : text) {
        const bool blank = c == L' ' || c == L'\n';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words;
}

void BM_LayOutMarkup(benchmark::State& state)
{
    const std::wstring text = MarkupOfSize(static_cast<std::size_t>(state.range(0)));
    RecordingSurface surface;
    RecordingLinkPlatform platform;
    surface.client = {0, 0, 560, 1 << 30};  // tall enough that every line is laid out
    surface.keepDrawLog = false;
    CMarkupStatic control(surface, platform);
    surface.repaintControl = &control;
    LogFont lf;
    lf.lfHeight = -13;
    control.SetLogFont(lf);

    long measures = 0;
    for (auto _ : state) {
        surface.ResetCounters();
        control.SetWindowText(text);
        measures += surface.measureCalls;
    }
    const double words = static_cast<double>(CountWords(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["chars"] = static_cast<double>(text.size());
    state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(text.size()) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["measures_per_word"] = static_cast<double>(measures) / state.iterations() / words;
}

BENCHMARK(BM_LayOutMarkup)->RangeMultiplier(4)->Range(256, 1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
