/*
 * Measures text in one font by the advances its drawing actually uses. GDI's partial extents come
 * first and are checked unit by unit against the advances of the glyph images. At the first
 * disagreement, SeeWhichIsDrawn draws a short stretch around it three times into a ProbePicture,
 * and answer_ records which set of advances reproduces the plain drawing. Once answer_ is
 * GlyphImages, Measure builds the ends from image advances alone. Image advances are remembered
 * per character and the line height once, so every call expects the same font selected in the DC.
 */
#include "markup/win32/drawn_advances.h"

#include "win/gdi.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace markup_win32 {

namespace {

// Clamps the size to what GDI's int counts can take; callers that must not truncate check the size
// first, as MeasureByGdi does.
int LengthOf(std::wstring_view text)
{
    return text.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
}

bool MeasureByGdi(HDC dc, std::wstring_view text, TextExtent& extent, std::vector<int>& ends)
{
    static_assert(sizeof(INT) == sizeof(int), "the partial extents are read as ints");
    // Refused rather than truncated, so that a successful call leaves ends with exactly one entry
    // per unit.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    ends.resize(text.size());
    SIZE size = {};
    // With a zero maximum extent and no fit count, GDI fills ends with the pen position after each
    // unit.
    if (!::GetTextExtentExPointW(dc, text.data(), LengthOf(text), 0, nullptr, ends.data(), &size)) return false;
    extent = TextExtent{size.cx, size.cy};
    return true;
}

int AdvanceAt(const std::vector<int>& ends, std::size_t i)
{
    // ends holds running sums, so an advance is the step between neighbours: ends of 7, 15, 20
    // give advances 7, 8, 5. Requires i < ends.size().
    return i == 0 ? ends[0] : ends[i] - ends[i - 1];
}

// A picture of one line of text, drawn in black on white in the font of the
// DC it was made like, kept as its pixels.
class ProbePicture {
public:
    ProbePicture(HDC like, int width, int height) : dc_(like), width_(width), height_(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // A 32-bit top-down DIB section exposes the pixels as readable memory; if it is not handed
        // to the DC, its wrapper frees it.
        win::Bitmap bitmap(::CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dc_ || !bitmap || !bits) return;
        bits_ = static_cast<const std::uint32_t*>(bits);
        dc_.SelectBitmap(std::move(bitmap));
        // If selecting the bitmap failed, ok() reports false, so no pixels are read from a bitmap
        // the DC does not draw into.
        if (!dc_.bitmap()) bits_ = nullptr;
    }

    bool ok() const { return bits_ != nullptr; }

    // The text drawn at x on the baseline, with the advances given or none.
    std::vector<std::uint32_t> Draw(HFONT font, int x, int baseline, const std::wstring& text, const INT* dx)
    {
        win::SelectScope useFont(dc_.get(), font);
        ::PatBlt(dc_.get(), 0, 0, width_, height_, WHITENESS);
        ::SetTextAlign(dc_.get(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        ::SetBkMode(dc_.get(), TRANSPARENT);
        ::SetTextColor(dc_.get(), RGB(0, 0, 0));
        ::ExtTextOutW(dc_.get(), x, baseline, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), dx);
        ::GdiFlush();
        // The whole picture is copied out, so that successive drawings can be compared as plain
        // vectors.
        return std::vector<std::uint32_t>(bits_, bits_ + static_cast<std::size_t>(width_) * height_);
    }

private:
    win::MemoryDC dc_;
    int width_;
    int height_;
    const std::uint32_t* bits_ = nullptr;
};

}  // namespace

int DrawnAdvances::LineHeight(HDC dc)
{
    // -1 means not yet read. A failing GetTextMetricsW stores 0, which SeeWhichIsDrawn treats as
    // no picture to be made.
    if (lineHeight_ < 0) {
        TEXTMETRICW tm = {};
        lineHeight_ = ::GetTextMetricsW(dc, &tm) ? tm.tmHeight : 0;
    }
    return lineHeight_;
}

bool DrawnAdvances::ImageAdvances(HDC dc, std::wstring_view text)
{
    images_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        auto known = imageAdvance_.find(c);
        if (known == imageAdvance_.end()) {
            int advance = -1;  // none to be had
            // A glyph outside the first plane is written in two units, which
            // have no image of their own each.
            if (c < 0xD800 || c > 0xDFFF) {
                static const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
                GLYPHMETRICS gm = {};
                if (::GetGlyphOutlineW(dc, c, GGO_BITMAP, &gm, 0, nullptr, &kIdentity) != GDI_ERROR)
                    advance = gm.gmCellIncX;
            }
            // Missing advances (-1) are remembered as well as found ones, so GDI is asked once per
            // character for this font.
            known = imageAdvance_.emplace(c, advance).first;
        }
        // Stops at the first unit without an image advance; images_ is then valid only before it,
        // and callers keep GDI's measurement.
        if (known->second < 0) return false;
        images_[i] = known->second;
    }
    return true;
}

// The units around the first one whose two advances differ, and a glyph
// after them, so that the difference moves something that is drawn: drawn
// without advances, and with each answer's.
DrawnAdvances::Answer DrawnAdvances::SeeWhichIsDrawn(HDC dc, std::wstring_view text, std::size_t differs)
{
    constexpr std::size_t kAround = 24;
    // The window is clamped at both ends: differs 10 in 30 units spans units 0 to 30; differs 100
    // in 200 units spans 76 to 124.
    const std::size_t from = differs > kAround ? differs - kAround : 0;
    const std::size_t to = std::min(text.size(), differs + kAround);
    std::wstring probe(text.substr(from, to - from));
    // The trailing H is the glyph that the last unit's advance moves, so a difference in that
    // advance shows in the picture.
    probe += L'H';
    std::vector<INT> byMeasure, byImages;
    long long measuredWidth = 0, imagesWidth = 0;
    for (std::size_t i = from; i < to; ++i) {
        byMeasure.push_back(AdvanceAt(measured_, i));
        byImages.push_back(images_[i]);
        measuredWidth += std::max(byMeasure.back(), 0);
        imagesWidth += std::max(byImages.back(), 0);
    }
    byMeasure.push_back(0);  // the last glyph's own advance moves nothing drawn
    byImages.push_back(0);

    // A font far taller than any text of the wizard is not worth a picture.
    const int height = LineHeight(dc);
    // Negative advances count as zero here; four line heights of margin cover the left offset of
    // one height and any overhang.
    const long long width = std::max(measuredWidth, imagesWidth) + 4LL * height;
    // Returning NotYetNeeded leaves the question open, so the comparison is tried again at the
    // next text that differs.
    if (height <= 0 || height > 400 || width > 8000) return Answer::NotYetNeeded;
    ProbePicture picture(dc, static_cast<int>(width), 2 * height);
    if (!picture.ok()) return Answer::NotYetNeeded;
    const HFONT font = static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT));
    // A baseline at one and a half heights in a picture two heights tall leaves a full line above
    // and half a line below.
    const int baseline = height + height / 2;
    const auto drawn = picture.Draw(font, height, baseline, probe, nullptr);
    // Each drawing with explicit advances is compared pixel for pixel with the plain one; a match
    // shows which advances the font's drawing follows.
    const bool asMeasured = picture.Draw(font, height, baseline, probe, byMeasure.data()) == drawn;
    const bool asImages = picture.Draw(font, height, baseline, probe, byImages.data()) == drawn;
    if (asMeasured && asImages) return Answer::NotYetNeeded;  // the difference fell on nothing drawn
    if (asMeasured) return Answer::Measured;
    if (asImages) return Answer::GlyphImages;
    return Answer::NeitherSeen;
}

bool DrawnAdvances::Measure(HDC dc, std::wstring_view text, TextExtent& extent, std::vector<int>& ends)
{
    // Once image advances are known to be drawn, they replace GDI's measurement whenever every
    // unit has one; the height then comes from tmHeight.
    if (answer_ == Answer::GlyphImages && ImageAdvances(dc, text)) {
        ends.resize(text.size());
        long long pen = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            pen += images_[i];
            ends[i] = ClampToInt(pen);
        }
        extent = TextExtent{text.empty() ? 0 : ends.back(), LineHeight(dc)};
        return true;
    }
    if (!MeasureByGdi(dc, text, extent, ends)) return false;
    // Only while undecided are the two sets compared. A decided answer, or a unit lacking an
    // image, keeps GDI's result.
    if (answer_ != Answer::NotYetNeeded || !ImageAdvances(dc, text)) return true;
    std::size_t differs = 0;
    while (differs < text.size() && images_[differs] == AdvanceAt(ends, differs)) ++differs;
    if (differs == text.size()) return true;
    // The measured ends are copied because ends belongs to the caller, and SeeWhichIsDrawn reads
    // them from measured_.
    measured_.assign(ends.begin(), ends.end());
    answer_ = SeeWhichIsDrawn(dc, text, differs);
    // Measured again through the first branch, which now applies because the image advances were
    // just cached.
    if (answer_ == Answer::GlyphImages) return Measure(dc, text, extent, ends);
    return true;
}

TextExtent DrawnAdvances::MeasureWhole(HDC dc, std::wstring_view text)
{
    // Only an undecided or image-based font can need Measure; Measured, NeitherSeen, empty text or
    // a failed Measure fall to GetTextExtentPoint32W.
    const bool mayDiffer = answer_ == Answer::NotYetNeeded || answer_ == Answer::GlyphImages;
    TextExtent extent;
    if (mayDiffer && !text.empty() && Measure(dc, text, extent, wholeEnds_)) return extent;
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text.data(), LengthOf(text), &size);
    return TextExtent{size.cx, size.cy};
}

}  // namespace markup_win32
