// How far the drawing of one font moves the pen after each character.
//
// The layout must measure a line by the advances that one ExtTextOutW of it,
// given none, places its glyphs by: then every word and every stretch after
// it lands where the layout put it. On Windows GDI's measurement
// (GetTextExtentExPointW) is that advance. Under Wine it is not always: for
// a font it draws in black and white (Liberation Sans, standing in for
// Arial, at 15 to 17 px), it places glyphs by the advances of those glyph
// images (GetGlyphOutlineW, GGO_BITMAP), which differ from what it measures
// by up to a pixel a glyph; for a font it draws in grey, by what it
// measures.
//
// Which one a font's drawing honours is not asked of the system but seen:
// while the two answers agree there is nothing to tell, and the first time
// they differ, a few glyphs are drawn without advances and with each
// answer's, and the picture that is the same names the answer. Should
// neither be (a drawing unlike both), the measurement is kept and handed to
// the drawing as explicit advances, so that the words are still placed where
// the layout put them.
#pragma once

#include "markup/pixel_geometry.h"
#include "win/win32.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace markup_win32 {

class DrawnAdvances {
public:
    // The font must be the one selected in dc at every call.
    // The extent of text and the end of every prefix: ends[i] is where the
    // pen stands after the first i + 1 units. False when GDI measures
    // nothing.
    bool Measure(HDC dc, std::wstring_view text, TextExtent& extent, std::vector<int>& ends);
    TextExtent MeasureWhole(HDC dc, std::wstring_view text);

    // Whether one ExtTextOutW without advances draws the text where
    // Measure placed it; otherwise the drawing must be given the measured
    // advances.
    bool DrawnAsMeasured() const { return answer_ != Answer::NeitherSeen; }

private:
    enum class Answer {
        NotYetNeeded,  // the two have agreed so far: either is right
        Measured,      // GDI's measurement
        GlyphImages,   // the advances of the black-and-white glyph images
        NeitherSeen,   // the drawing matched neither: measured, drawn with advances
    };

    // The advances of text's glyph images into images_; false when one of
    // them cannot be had (a surrogate, a glyph GDI will not describe).
    bool ImageAdvances(HDC dc, std::wstring_view text);
    Answer SeeWhichIsDrawn(HDC dc, std::wstring_view text, std::size_t differs);
    int LineHeight(HDC dc);

    Answer answer_ = Answer::NotYetNeeded;
    std::unordered_map<wchar_t, int> imageAdvance_;  // by character, asked once each
    std::vector<int> images_;                        // of the text being measured
    std::vector<int> measured_;                      // GDI's ends of the text that showed a difference
    std::vector<int> wholeEnds_;                     // MeasureWhole's, reused
    int lineHeight_ = -1;                            // tmHeight, once read
};

}  // namespace markup_win32
