// Layout of markup of growing size, from one body text to about 1 MB, on the
// recording surface. Time per byte should stay flat as the text grows; the
// measure calls per word show what one word costs the line breaker. Japanese
// text is cut into words of about one character, so its measure calls are
// counted per character as well.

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
    L"system.\n\n\nPlease click \x201CNext\x201D to begin installation, or \x201C" L"Cancel\x201D to exit",
    L"The <b>Windows Easy Transfer</b> software is already built into this computer\x2019s Windows 7 "
    L"operating system.<br><br><font color=\"#00AEEF\"><b>If you are transferring data from a PC running "
    L"Windows XP or Windows Vista, please install this software on that machine.</b></font>\n\nFor more "
    L"information, please refer to the <b>Quick Start Guide</b>.",
};

const Bodies kJapaneseBodies = {
    L"このプログラムは、このコンピューターに <b>Microsoft Windows 転送ツール</b> ソフトウェアをインストールして、"
    L"<b>Windows XP</b> または <b>Windows Vista&reg;</b> を実行している PC から <b>Windows 7</b> "
    L"オペレーティングシステムを実行している PC へ、ファイル、設定、ユーザーアカウント情報を転送できるように準備します。"
    L"\n\n\nインストールを開始するには「次へ」を、終了するには「キャンセル」をクリックしてください。",
    L"<b>Windows 転送ツール</b> ソフトウェアは、このコンピューターの Windows 7 オペレーティングシステムに既に組み込まれて"
    L"います。<br><br><font color=\"#00AEEF\"><b>Windows XP または Windows Vista を実行している PC からデータを転送する"
    L"場合は、その PC にこのソフトウェアをインストールしてください。</b></font>\n\n詳しくは、<b>クイックスタートガイド</b>"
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

void BM_LayOutMarkup(benchmark::State& state, const Bodies& bodies)
{
    const std::wstring text = MarkupOfSize(static_cast<std::size_t>(state.range(0)), bodies);
    RecordingWindow window;
    RecordingSurface surface;
    RecordingLinkPlatform platform;
    window.client = {0, 0, 560, 1 << 30};  // tall enough that every line is laid out
    surface.keepDrawLog = false;
    CMarkupStatic control(window, surface, platform);
    window.repaintControl = &control;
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
    state.counters["measures_per_char"] = static_cast<double>(measures) / state.iterations() / text.size();
}

BENCHMARK_CAPTURE(BM_LayOutMarkup, english, kEnglishBodies)
    ->RangeMultiplier(4)
    ->Range(256, 1 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayOutMarkup, japanese, kJapaneseBodies)
    ->RangeMultiplier(4)
    ->Range(256, 1 << 20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
