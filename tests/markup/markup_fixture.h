// A markup control on a recording surface, 200 x 100 pixels, with the
// default 10/3 font (lfHeight 0) unless a test changes it.
#pragma once

#include "markup/markup_static.h"
#include "tests/markup/recording_link_platform.h"
#include "tests/markup/recording_surface.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline LogFont FontOfHeight(int height)
{
    LogFont lf;
    lf.lfHeight = height;
    SetFaceName(lf, L"Arial");
    return lf;
}

class MarkupTest : public ::testing::Test {
protected:
    MarkupTest() { surface.repaintControl = &control; control.SetLogFont(FontOfHeight(0)); }

    // Sets the text, which lays it out and paints it at once.
    void Show(const std::wstring& text) { control.SetWindowText(text); }

    RecordingSurface surface;
    RecordingLinkPlatform platform;
    CMarkupStatic control{surface, platform};
};

// Readable failure output for wide strings.
inline std::string Narrow(const std::wstring& w)
{
    std::string s;
    for (wchar_t c : w) s += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
    return s;
}
