// Layout of markup of growing size, from one body text to about 1 MB, on the
// recording surface. Time per byte should stay flat as the text grows; the
// measure calls per word show what one word costs the line breaker. Japanese
// text is cut into words of about one character, so its measure calls are
// counted per character as well.
//
// In the body's box (393 x 169) only the first lines show: what lies below
// them is scanned but not measured, so the time per byte falls as the text
// grows. And a text handed over again in the look it shows costs a check and
// a copy of the cache.

#include "markup/markup_static.h"
#include "tests/markup/recording_link_platform.h"
#include "tests/markup/recording_surface.h"
#include "tests/markup/recording_window.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The wizard's own kinds of body text: bold runs, line feeds, BR and an
// accent-coloured FONT.
using Bodies = const wchar_t* const[2];

const Bodies kEnglishBodies = {
    L"This program will prepare your computer by installing the <b>Microsoft Windows Easy Transfer</b> "
    L"software on PCs running <b>Windows XP</b> or <b>Windows Vista&reg;</b>, enabling them to transfer "
    L"files, settings and user account information to a PC running the <b>Windows 7</b> operating "
    L"system.\n\n\nPlease click \x201CNext\x201D to begin installation, or \x201C"
    L"Cancel\x201D to exit",
    L"The <b>Windows Easy Transfer</b> software is already built into this computer\x2019s Windows 7 "
    L"operating system.<br><br><font color=\"#00AEEF\"><b>If you are transferring data from a PC running "
    L"Windows XP or Windows Vista, please install this software on that machine.</b></font>\n\nFor more "
    L"information, please refer to the <b>Quick Start Guide</b>.",
};

const Bodies kJapaneseBodies = {
    L"このプログラムは、このコンピューターに <b>Microsoft Windows 転送ツール</b> ソフトウェアをインストールして、"
    L"<b>Windows XP</b> または <b>Windows Vista&reg;</b> を実行している PC から <b>Windows 7</b> "
    L"オペレーティングシステムを実行している PC "
    L"へ、ファイル、設定、ユーザーアカウント情報を転送できるように準備します。"
    L"\n\n\nインストールを開始するには「次へ」を、終了するには「キャンセル」をクリックしてください。",
    L"<b>Windows 転送ツール</b> ソフトウェアは、このコンピューターの Windows 7 "
    L"オペレーティングシステムに既に組み込まれて"
    L"います。<br><br><font color=\"#00AEEF\"><b>Windows XP または Windows Vista を実行している PC からデータを転送する"
    L"場合は、その PC "
    L"にこのソフトウェアをインストールしてください。</b></font>\n\n詳しくは、<b>クイックスタートガイド</b>"
    L"を参照してください。",
};

std::wstring MarkupOfSize(std::size_t size, const Bodies& bodies)
{
    std::wstring text;
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += bodies[i % 2];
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

// A control on the recording surface with a client and font height of its
// own; with layOutEvery, a text handed over is laid out even when the cache
// holds it already.
struct BenchControl {
    BenchControl(PixelRect client, int fontHeight, bool layOutEvery)
    {
        window.client = client;
        surface.keepDrawLog = false;
        surface.cacheNeverFits = layOutEvery;
        window.repaintControl = &control;
        LogFont lf;
        lf.lfHeight = fontHeight;
        control.SetLogFont(lf);
    }

    // Lays text out once per iteration; the measure calls per layout.
    double LayOut(benchmark::State& state, const std::wstring& text)
    {
        long measures = 0;
        for (auto _ : state) {
            surface.ResetCounters();
            control.SetWindowText(text);
            measures += surface.measureCalls;
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
        state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(text.size()) * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        return static_cast<double>(measures) / state.iterations();
    }

    RecordingWindow window;
    RecordingSurface surface;
    RecordingLinkPlatform platform;
    CMarkupStatic control{window, surface, platform};
};

void BM_LayOutMarkup(benchmark::State& state, const Bodies& bodies)
{
    const std::wstring text = MarkupOfSize(static_cast<std::size_t>(state.range(0)), bodies);
    // Tall enough that every line is laid out.
    BenchControl bench({0, 0, 560, 1 << 30}, -13, true);
    const double measures = bench.LayOut(state, text);
    const double words = static_cast<double>(CountWords(text));
    state.counters["chars"] = static_cast<double>(text.size());
    state.counters["measures_per_word"] = measures / words;
    state.counters["measures_per_char"] = measures / text.size();
}

// The body's box and font height: the first lines are drawn, the rest is
// only scanned.
void BM_LayOutInTheBodyBox(benchmark::State& state, const Bodies& bodies)
{
    const std::wstring text = MarkupOfSize(static_cast<std::size_t>(state.range(0)), bodies);
    BenchControl bench({0, 0, 393, 169}, -15, true);
    state.counters["measures"] = bench.LayOut(state, text);
}

// The wizard hands each control its text on every paint of its own.
void BM_SameTextAgain(benchmark::State& state)
{
    BenchControl bench({0, 0, 393, 169}, -15, false);
    const std::wstring text = kEnglishBodies[0];
    bench.control.SetWindowText(text);
    for (auto _ : state) bench.control.SetWindowText(text);
    state.counters["layouts"] = bench.surface.layouts;
}

BENCHMARK_CAPTURE(BM_LayOutMarkup, english, kEnglishBodies)
    ->RangeMultiplier(4)
    ->Range(256, 1 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayOutMarkup, japanese, kJapaneseBodies)
    ->RangeMultiplier(4)
    ->Range(256, 1 << 20)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_LayOutInTheBodyBox, english, kEnglishBodies)
    ->RangeMultiplier(8)
    ->Range(512, 1 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameTextAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
