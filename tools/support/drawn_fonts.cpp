/*
 * Records what the program draws through ExtTextOutW and TextOutW. WitnessDrawnText routes both
 * imports once and saves the real functions. Each routed call writes down its position, its text
 * and the DC's current font, face and metrics in g_drawn, then calls on. ForgetDrawnText empties
 * the record, and DrawnTexts returns a copy of it.
 */
#include "tools/support/drawn_fonts.h"

#include "tools/support/import_route.h"

#include <cwchar>

namespace support {

namespace {

// Only the thread that draws writes and reads it: the tools draw on one.
std::vector<DrawnText> g_drawn;

// The real functions that RouteImport hands back; the witnesses call through them after writing
// down.
decltype(&::ExtTextOutW) g_extTextOutW;
decltype(&::TextOutW) g_textOutW;

void WriteDown(HDC dc, int x, int y, const wchar_t* text, size_t length)
{
    // Empty draws are skipped, and once kDrawnTextsKept entries are held, later draws are dropped,
    // so the first ones stay.
    if (!text || length == 0 || g_drawn.size() >= kDrawnTextsKept) return;
    DrawnText d;
    d.x = x;
    d.y = y;
    d.text.assign(text, length < kDrawnTextUnits ? length : kDrawnTextUnits);
    ::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof(d.font), &d.font);
    wchar_t face[LF_FACESIZE] = {};
    if (::GetTextFaceW(dc, LF_FACESIZE, face) > 0) d.face.assign(face, wcsnlen(face, LF_FACESIZE));
    ::GetTextMetricsW(dc, &d.metrics);
    g_drawn.push_back(d);
}

BOOL WINAPI WitnessedExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                                 const INT* dx)
{
    WriteDown(dc, x, y, text, length);
    return g_extTextOutW(dc, x, y, options, rect, text, length, dx);
}

BOOL WINAPI WitnessedTextOutW(HDC dc, int x, int y, LPCWSTR text, int length)
{
    // A negative length is written down as nothing but is still passed on unchanged.
    WriteDown(dc, x, y, text, length > 0 ? static_cast<size_t>(length) : 0);
    return g_textOutW(dc, x, y, text, length);
}

std::string RouteBoth()
{
    std::string missing;
    if (!RouteImport("gdi32.dll", "ExtTextOutW", &WitnessedExtTextOutW, g_extTextOutW)) missing = "ExtTextOutW";
    if (!RouteImport("gdi32.dll", "TextOutW", &WitnessedTextOutW, g_textOutW))
        missing += std::string(missing.empty() ? "" : " ") + "TextOutW";
    return missing;
}

}  // namespace

std::string WitnessDrawnText()
{
    // Routed only on the first call; later calls return the same list of missing names.
    static const std::string missing = RouteBoth();
    return missing;
}

void ForgetDrawnText()
{
    g_drawn.clear();
}

std::vector<DrawnText> DrawnTexts()
{
    return g_drawn;
}

}  // namespace support
