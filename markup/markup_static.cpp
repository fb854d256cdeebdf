#include "markup/markup_static.h"

#include "markup/app_command.h"

#include <utility>

CMarkupStatic::CMarkupStatic(MarkupWindowServices& window, MarkupSurface& surface, LinkPlatform& platform)
    : m_window(window), m_surface(surface), m_platform(platform)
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
    m_textState = MarkupTextState{};
    m_bOverLink = false;
    m_hPrevCursor = 0;  // forgotten, not put back
}

void CMarkupStatic::RestoreDefaults()
{
    ClearTextState();
    m_crBackground = SysColor(kColorWindow);
    m_crText = SysColor(kColorWindowText);
    m_nLeftMargin = m_nRightMargin = 0;
    m_layout.links.clear();
    m_laidOut.valid = false;  // its links are gone: the next paint lays out
    m_pCommands.clear();
    m_nCommands = 0;
}

// Painted before this returns, even when the text has not changed: the
// wizard hands its controls their text from its own paint, every time, and
// relies on the text being on the screen, in the colours and font it has
// just set, when the call returns. The setters show nothing until this runs.
// Whether the paint lays the text out again or copies the cache is the
// paint's business (PaintTo).
void CMarkupStatic::SetWindowText(const std::wstring& text)
{
    ClearTextState();
    m_window.StoreWindowText(text);
    m_window.RepaintNow();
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

// ---- Painting ----------------------------------------------------------------

// Vertical centring lays the text out twice: a measuring pass finds the
// block's extent, the drawing pass starts half the spare height lower. The
// text state is not reset in between, so a tag the text leaves open counts
// in both passes. The measuring pass draws nothing and copies nothing to the
// target. A paint that lays nothing out copies the cache once; with
// centring on it still leaves the extent and offset figures as a measuring
// pass over nothing would (the text's top at the client's bottom, its
// bottom at 0).
void CMarkupStatic::PaintTo(TargetDc target)
{
    if (m_bRecalc && target && ReuseLastLayout(target)) return;
    if (m_bVerticalCenter) {
        const bool recalc = m_bRecalc;
        const PixelRect client = m_window.GetClientRect();
        m_nTextBottom = 0;
        m_nTextTop = client.bottom;
        m_nYOffset = 0;
        RenderMarkup(target, true);
        // Truncates toward zero; negative for a block taller than the control.
        m_nYOffset = ClampToInt((static_cast<std::int64_t>(m_nTextTop) - m_nTextBottom + client.bottom) / 2);
        m_bRecalc = recalc;
    } else {
        m_nYOffset = 0;
    }
    RenderMarkup(target, false);
}

// A stale cache may still hold what a layout would draw: the owner hands
// its text over on every paint of its own, mostly unchanged. When the text,
// the look and the place are those of the layout whose picture the cache
// holds, the paint copies that picture and leaves everything as that layout
// would leave it again. A transparent control's picture holds what lay under
// it at the time, and a text that names a system colour may come out in
// another colour now: those are always laid out again.
bool CMarkupStatic::ReuseLastLayout(TargetDc target)
{
    const LaidOut& last = m_laidOut;
    const MarkupLayoutInput& was = last.input;
    if (!last.valid || last.verticalCenter != m_bVerticalCenter || last.toolTips != m_bToolTips ||
        was.textColor != m_crText || was.bkColor != m_crBackground || was.leftMargin != m_nLeftMargin ||
        was.rightMargin != m_nRightMargin)
        return false;
    const PixelRect client = m_window.GetClientRect();
    if (!(client == was.client)) return false;
    const int width = ClampToInt(static_cast<std::int64_t>(client.right) - client.left);
    const int height = ClampToInt(static_cast<std::int64_t>(client.bottom) - client.top);
    if (!m_surface.CacheFits(target, width, height)) return false;
    if (!m_window.IsWindowVisible() || m_window.HasTransparentExStyle()) return false;
    if (BaseFont(target) != was.baseFont) return false;
    if (m_window.GetWindowText() != last.text) return false;

    m_bRecalc = false;
    m_textState = last.textState;
    if (m_bVerticalCenter) {
        m_nTextTop = last.textTop;
        m_nTextBottom = last.textBottom;
        m_nYOffset = last.yOffset;
    } else {
        // A drawing pass adds its line advances to whatever bottom it finds.
        m_nYOffset = 0;
        m_nTextBottom = ClampToInt(m_nTextBottom + last.bottomAdvance);
    }
    // What the drawing pass found is otherwise the same as last time.
    m_layout.textTop = m_nTextTop;
    m_layout.textBottom = m_nTextBottom;
    m_surface.CopyCacheToTarget(target, width, height);
    return true;
}

void CMarkupStatic::RememberLayout(const std::wstring& text, const MarkupLayoutInput& input)
{
    LaidOut& last = m_laidOut;
    last.valid = true;
    last.text = text;
    last.input = input;
    last.verticalCenter = m_bVerticalCenter;
    last.toolTips = m_bToolTips;
    last.textState = m_textState;
    last.textTop = m_nTextTop;
    last.textBottom = m_nTextBottom;
    last.yOffset = m_nYOffset;
    last.bottomAdvance = static_cast<std::int64_t>(m_layout.textBottom) - input.textBottom;
}

// A paint that needs no new layout copies the cache. Otherwise the cache is
// made ready (the one there is, while the client keeps its size), its
// pixels are set afresh by the drawing pass, and the text is laid out into
// it.
void CMarkupStatic::RenderMarkup(TargetDc target, bool measuring)
{
    if (!target) return;
    const PixelRect client = m_window.GetClientRect();
    const int width = ClampToInt(static_cast<std::int64_t>(client.right) - client.left);
    const int height = ClampToInt(static_cast<std::int64_t>(client.bottom) - client.top);
    if (!m_bRecalc) {
        if (!measuring) m_surface.CopyCacheToTarget(target, width, height);
        return;
    }
    m_laidOut.valid = false;
    if (m_surface.ReadyCache(target, width, height)) m_fonts.CacheRenewed();
    m_bRecalc = false;

    ClearLinkRecords();
    const std::wstring text = m_window.GetWindowText();
    const bool transparent = m_window.HasTransparentExStyle();
    if (!measuring) {
        // A transparent control keeps what lies under it as its background.
        if (transparent) {
            m_surface.CopyTargetToCache(target, width, height);
        } else {
            m_surface.FillCache(m_crBackground);
        }
    }
    // Nothing to lay out, and the cache is not copied: the next paint shows it.
    if (text.empty() || !m_window.IsWindowVisible()) return;

    MarkupLayoutInput input;
    input.client = client;
    input.leftMargin = m_nLeftMargin;
    input.rightMargin = m_nRightMargin;
    input.baseFont = BaseFont(target);
    input.textColor = m_crText;
    input.bkColor = m_crBackground;
    input.transparent = transparent;
    input.measuring = measuring;
    input.yOffset = m_nYOffset;
    input.textTop = m_nTextTop;
    input.textBottom = m_nTextBottom;
    m_layout = LayOutMarkup(text, input, m_textState, m_surface, m_fonts);
    if (!measuring) m_surface.CopyCacheToTarget(target, width, height);

    m_textState = m_layout.textState;
    m_nTextTop = m_layout.textTop;
    m_nTextBottom = m_layout.textBottom;
    AddLinkToolTips();
    if (!measuring && !transparent && !m_layout.readSystemColor) RememberLayout(text, input);
}

// The owner's font; failing that the window's, the target DC's, and the
// system's.
LogFont CMarkupStatic::BaseFont(TargetDc target)
{
    LogFont base;
    if (m_bLogFont) {
        base = m_lf;
    } else if (!m_window.GetControlFont(base) && !m_surface.GetTargetFont(target, base)) {
        base = m_surface.GetSystemFont();
    }
    return base;
}

// ---- Link tooltips -------------------------------------------------------------

// Tools 1 to n go with the n records, though "APP:" links never got one: the
// tooltip ignores an id it does not have.
void CMarkupStatic::ClearLinkRecords()
{
    for (std::size_t i = 0; i < m_layout.links.size(); ++i) {
        if (m_bToolTips && m_window.GetToolCount() >= 1) m_window.DeleteTool(static_cast<unsigned>(i + 1));
    }
    m_layout.links.clear();
}

// A document target shows as a tooltip over its link; an "APP:" command,
// which means nothing to the reader, does not.
void CMarkupStatic::AddLinkToolTips()
{
    if (!m_bToolTips) return;
    unsigned id = 1;
    for (const LinkRecord& link : m_layout.links) {
        std::wstring_view name;
        if (!SplitAppTarget(link.target, name)) m_window.AddTool(link.target, link.rect, id++);
    }
}
