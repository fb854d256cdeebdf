#include "tools/support/drawn_text.h"

#include "win/gdi.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace support {

namespace {

constexpr DWORD kWhite = 0xFFFFFF;

struct CellOf {
    int ascent = 0;
    int descent = 0;
    int height = 0;
};

CellOf Cell(HDC dc)
{
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(dc, &tm);
    return CellOf{tm.tmAscent, tm.tmDescent, tm.tmHeight};
}

// The canvases a reading draws into, kept from one reading to the next and
// made anew only when one must grow: a fit check reads thousands of words,
// and where the 32-bit Wine is emulated, making and freeing a DIB section
// for each of them now and then brought the emulated process down. A
// canvas may be larger than asked for; what lies beyond is never inked.
enum Slot { kProbe, kAlone, kWithMarker, kWithout, kSlots };
DibCanvas& Canvas(Slot slot, int width, int height)
{
    static std::unique_ptr<DibCanvas> kept[kSlots];
    std::unique_ptr<DibCanvas>& canvas = kept[slot];
    if (!canvas || canvas->width() < width || canvas->height() < height) {
        constexpr int kStep = 256;  // grown in steps, so that few are made
        const auto grown = [](int want, int have) { return std::max((want + kStep - 1) / kStep * kStep, have); };
        const int w = grown(width, canvas ? canvas->width() : 0);
        const int h = grown(height, canvas ? canvas->height() : 0);
        canvas.reset();
        canvas = std::make_unique<DibCanvas>(w, h);
    }
    return *canvas;
}

// text drawn by one ExtTextOutW, black on white, its pen at (x, baseline).
void DrawAlone(DibCanvas& canvas, HFONT font, std::wstring_view text, int x, int baseline)
{
    canvas.Fill(RGB(255, 255, 255));
    win::SelectScope use(canvas.dc(), font);
    ::SetTextAlign(canvas.dc(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    ::SetBkMode(canvas.dc(), TRANSPARENT);
    ::SetTextColor(canvas.dc(), RGB(0, 0, 0));
    ::ExtTextOutW(canvas.dc(), x, baseline, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    ::GdiFlush();
}

int MeasuredWidth(HDC dc, HFONT font, std::wstring_view text)
{
    win::SelectScope use(dc, font);
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

FoundText LocateDrawn(const DibCanvas& picture, DWORD background, HFONT font, std::wstring_view text, int baseline,
                      int expectedX, int range, const DibCanvas* ignore, int width)
{
    FoundText result;
    result.x = expectedX;
    DibCanvas& probe = Canvas(kProbe, 1, 1);
    CellOf cell;
    {
        win::SelectScope use(probe.dc(), font);
        cell = Cell(probe.dc());
    }
    // Room on both sides for glyphs that reach out of their cells.
    const int pad = cell.height + 4;
    const int aloneWidth = MeasuredWidth(probe.dc(), font, text) + 2 * pad;
    DibCanvas& alone = Canvas(kAlone, aloneWidth, cell.height + 2 * pad);
    const int aloneBaseline = pad + cell.ascent;
    if (!alone.ok() || !picture.ok() || (ignore && !ignore->ok())) {
        result.differ = INT_MAX;  // not found: there is no picture to read
        return result;
    }
    DrawAlone(alone, font, text, pad, aloneBaseline);

    // Only the rows of the line's own cell: the lines above and below have
    // theirs.
    const int cellTop = aloneBaseline - cell.ascent;
    const int cellBottom = aloneBaseline + cell.descent;
    int left = INT_MAX, right = -1;
    for (int x = 0; x < aloneWidth; ++x)
        for (int y = cellTop; y < cellBottom; ++y)
            if (alone.rgb(x, y) != kWhite) {
                if (x < left) left = x;
                right = x;
                break;
            }
    if (width >= 0 && right >= pad + width) right = pad + width - 1;
    if (right < left) {
        result.found = true;
        return result;
    }

    auto inkAt = [](const DibCanvas& c, int x, int y, DWORD paper) {
        return x >= 0 && y >= 0 && x < c.width() && y < c.height() && c.rgb(x, y) != paper;
    };
    result.differ = INT_MAX;
    // Nearest first: 0, -1, +1, -2, +2, ...
    for (int step = 0; step <= 2 * range; ++step) {
        const int d = (step + 1) / 2 * (step % 2 ? -1 : 1);
        const int origin = expectedX + d - pad;  // the picture's x of the canvas's column 0
        const int top = baseline - aloneBaseline;
        int differ = 0;
        for (int x = left; x <= right && differ < result.differ; ++x) {
            for (int y = cellTop; y < cellBottom; ++y) {
                const int px = origin + x, py = top + y;
                if (ignore && inkAt(*ignore, px, py, kWhite)) continue;
                if (inkAt(picture, px, py, background) != (alone.rgb(x, y) != kWhite)) ++differ;
            }
        }
        if (differ < result.differ) {
            result.differ = differ;
            result.x = expectedX + d;
        }
        if (differ == 0) {
            result.found = true;
            return result;
        }
    }
    return result;
}

bool DrawnAdvance(HFONT font, std::wstring_view text, int& advance)
{
    if (text.empty()) {
        advance = 0;
        return true;
    }
    DibCanvas& probe = Canvas(kProbe, 1, 1);
    CellOf cell;
    {
        win::SelectScope use(probe.dc(), font);
        cell = Cell(probe.dc());
    }
    const std::wstring marked = std::wstring(text) + L"H";
    const int measured = MeasuredWidth(probe.dc(), font, text);
    const int pad = cell.height + 4;
    const int range = 8 + static_cast<int>(text.size() / 8);
    const int width = MeasuredWidth(probe.dc(), font, marked) + 2 * pad + range;
    const int baseline = pad + cell.ascent;
    DibCanvas& withMarker = Canvas(kWithMarker, width, cell.height + 2 * pad);
    DibCanvas& without = Canvas(kWithout, width, cell.height + 2 * pad);
    if (!withMarker.ok() || !without.ok()) return false;
    DrawAlone(withMarker, font, marked, pad, baseline);
    DrawAlone(without, font, text, pad, baseline);
    const FoundText marker = LocateDrawn(withMarker, kWhite, font, L"H", baseline, pad + measured, range, &without);
    if (!marker.found) return false;
    advance = marker.x - pad;
    return true;
}

}  // namespace support
