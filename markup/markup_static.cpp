#include "markup/markup_static.h"

#include <utility>

CMarkupStatic::CMarkupStatic(MarkupSurface& surface, LinkPlatform& platform)
    : m_surface(surface), m_platform(platform)
{
    RestoreDefaults();
}

// The surface releases the cache and the Win32 side the hand cursor; what is
// left here is owned by members.
CMarkupStatic::~CMarkupStatic()
{
    RestoreDefaults();
}

void CMarkupStatic::ClearTextState()
{
    m_bRecalc = true;
    m_nUnderline = m_nBold = m_nItalic = m_nCenter = 0;
    m_nStrikeOut = m_nSubscript = m_nSuperscript = m_nPendingRules = 0;
    m_nRuleWidth = 2;
    m_bOverLink = m_bInLink = m_bLineBreakRun = m_bMeasuring = false;
    m_hPrevCursor = 0;  // forgotten, not put back
}

void CMarkupStatic::RestoreDefaults()
{
    ClearTextState();
    m_crBackground = SysColor(kColorWindow);
    m_crText = SysColor(kColorWindowText);
    m_nLeftMargin = m_nRightMargin = 0;
    m_LinkRects.clear();
    m_LinkTargets.clear();
    m_pCommands.clear();
    m_nCommands = 0;
}

void CMarkupStatic::SetWindowText(const std::wstring& text)
{
    ClearTextState();
    m_surface.StoreWindowText(text);
    m_surface.RepaintNow();
}

ColorValue CMarkupStatic::SetBkColor(const wchar_t* colorText)
{
    // Resolved now: a system colour keeps the value it has at this call.
    return SetBkColor(CNamedColors(colorText).GetRGB());
}

ColorValue CMarkupStatic::SetBkColor(ColorValue color)
{
    return std::exchange(m_crBackground, color);
}

ColorValue CMarkupStatic::SetTextColor(const wchar_t* colorText)
{
    return SetTextColor(CNamedColors(colorText).GetRGB());
}

ColorValue CMarkupStatic::SetTextColor(ColorValue color)
{
    return std::exchange(m_crText, color);
}

void CMarkupStatic::SetLogFont(const LogFont& lf)
{
    m_lf = lf;
    m_bLogFont = true;
}

void CMarkupStatic::SetVerticalCenter(bool center)
{
    m_bVerticalCenter = center;
}

void CMarkupStatic::SetAppCommands(std::vector<AppCommand> commands)
{
    m_pCommands = std::move(commands);
    m_nCommands = static_cast<int>(m_pCommands.size());
}

void CMarkupStatic::SetMargins(int left, int right)
{
    m_nLeftMargin = left;
    m_nRightMargin = right;
}

// Vertical centring lays the text out twice: a measuring pass finds the
// block's extent, the drawing pass starts half the spare height lower. The
// text state is not reset in between.
void CMarkupStatic::PaintTo(TargetDc target)
{
    if (m_bVerticalCenter) {
        const bool recalc = m_bRecalc;
        const PixelRect client = m_surface.GetClientRect();
        m_bMeasuring = true;
        m_nTextBottom = 0;
        m_nTextTop = client.bottom;
        m_nYOffset = 0;
        RenderMarkup(target);
        // Truncates toward zero; negative for a block taller than the control.
        m_nYOffset = ClampToInt((static_cast<std::int64_t>(m_nTextTop) - m_nTextBottom + client.bottom) / 2);
        m_bRecalc = recalc;
    } else {
        m_nYOffset = 0;
    }
    m_bMeasuring = false;
    RenderMarkup(target);
}

void CMarkupStatic::RenderMarkup(TargetDc target)
{
    if (!target) return;
    const PixelRect client = m_surface.GetClientRect();
    const int width = ClampToInt(static_cast<std::int64_t>(client.right) - client.left);
    const int height = ClampToInt(static_cast<std::int64_t>(client.bottom) - client.top);
    if (!m_bRecalc) {
        m_surface.CopyCacheToTarget(target, width, height);
        return;
    }
    m_surface.RebuildCache(target, width, height);
    m_bRecalc = false;
    LayOutMarkup(target, client);
}
