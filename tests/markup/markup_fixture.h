// A markup control on a recording window and surface, 200 x 100 pixels,
// with the default 10/3 font (lfHeight 0) unless a test changes it; as a
// test fixture, or as a rig of its own for each row of a table.
#pragma once

#include "markup/markup_static.h"
#include "tests/markup/recording_link_platform.h"
#include "tests/markup/recording_surface.h"
#include "tests/markup/recording_window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

inline LogFont FontOfHeight(int height)
{
    LogFont lf;
    lf.lfHeight = height;
    SetFaceName(lf, L"Arial");
    return lf;
}

// The surface of a rig, checked once the rig's control has gone (a base is
// destroyed after the members of the class built on it): the control gave
// the cache its own font back and destroyed every font it made, each once
// and none while selected.
struct SurfaceRig {
    ~SurfaceRig()
    {
        EXPECT_EQ(surface.selectedFont, RecordingSurface::kCacheFont);
        EXPECT_EQ(surface.liveFonts, 0);
        EXPECT_EQ(surface.badDeletes, 0);
    }
    RecordingSurface surface;
};

struct MarkupRig : SurfaceRig {
    // Without the owner's font the control draws in the window's, the
    // target's or the system's.
    explicit MarkupRig(bool ownerFont = true)
    {
        window.repaintControl = &control;
        if (ownerFont) control.SetLogFont(FontOfHeight(0));
    }
    // Whatever a test did, no line was drawn with widths measured for
    // another text or font.
    ~MarkupRig() { EXPECT_EQ(surface.drawnWithForeignEnds, 0); }
    MarkupRig(const MarkupRig&) = delete;
    MarkupRig& operator=(const MarkupRig&) = delete;

    // Sets the text, which lays it out (or copies the cache) and paints it at once.
    void Show(const std::wstring& text) { control.SetWindowText(text); }

    RecordingWindow window;
    RecordingLinkPlatform platform;
    CMarkupStatic control{window, surface, platform};
};

class MarkupTest : public ::testing::Test, protected MarkupRig {};

// The link records of the latest layout, rectangles and targets apart.
inline std::vector<PixelRect> LinkRects(const CMarkupStatic& control)
{
    std::vector<PixelRect> out;
    for (const LinkRecord& link : control.Links()) out.push_back(link.rect);
    return out;
}

inline std::vector<std::wstring> LinkTargets(const CMarkupStatic& control)
{
    std::vector<std::wstring> out;
    for (const LinkRecord& link : control.Links()) out.push_back(link.target);
    return out;
}

// A table row's test name: its name with every character that is not a
// letter or digit made '_'.
template <class Row> std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Readable failure output for wide strings.
inline std::string Narrow(const std::wstring& w)
{
    std::string s;
    for (wchar_t c : w) s += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
    return s;
}

// A drawn line as the layout rows give it: text, x and baseline.
struct Line {
    std::wstring text;
    int x;
    int baseline;
};

inline std::vector<Line> LinesOf(const RecordingSurface& s)
{
    std::vector<Line> out;
    for (const DrawnText& t : s.texts) out.push_back({t.text, t.x, t.baseline});
    return out;
}

inline void ExpectLines(const std::vector<Line>& actual, const std::vector<Line>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + " \"" + Narrow(expected[i].text) + "\"");
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].x, expected[i].x);
        EXPECT_EQ(actual[i].baseline, expected[i].baseline);
    }
}
