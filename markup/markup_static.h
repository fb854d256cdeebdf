// CMarkupStatic: a static text control whose window text is markup. It lays
// the text out into the surface's drawing cache when the text changes and
// copies that cache on every other paint; it hit-tests and opens links.
//
// The platform sides are handed in: the MarkupWindowServices for its window,
// the MarkupSurface for drawing, the LinkPlatform for shell, registry and
// messages. All three must outlive the control. The hand cursor is loaded
// and destroyed by the Win32 side, which gives the control its handle with
// SetHandCursor.
//
// The way through is one way: the control hands a layout pass its text, its
// look and its text state (markup_layout.h), and keeps what the pass found.
#pragma once

#include "markup/app_command.h"
#include "markup/link_platform.h"
#include "markup/log_font.h"
#include "markup/markup_layout.h"
#include "markup/markup_surface.h"
#include "markup/markup_text_state.h"
#include "markup/markup_window_services.h"
#include "markup/named_colors.h"
#include "markup/pixel_geometry.h"
#include "markup/run_fonts.h"

#include <cstdint>
#include <string>
#include <vector>

class CMarkupStatic {
public:
    CMarkupStatic(MarkupWindowServices& window, MarkupSurface& surface, LinkPlatform& platform);
    virtual ~CMarkupStatic();
    CMarkupStatic(const CMarkupStatic&) = delete;
    CMarkupStatic& operator=(const CMarkupStatic&) = delete;

    // ---- Owner operations
    // Stores the markup and repaints at once, so the text is on the screen,
    // in the look set for it, when this returns. A text the control shows
    // already, in that same look and place, is copied from the cache rather
    // than laid out again.
    void SetWindowText(const std::wstring& text);
    // The setters return the previous colour; like the font and centring
    // setters they show at the next layout, not before.
    ColorValue SetBkColor(const wchar_t* colorText);
    ColorValue SetBkColor(ColorValue color);
    ColorValue SetTextColor(const wchar_t* colorText);
    ColorValue SetTextColor(ColorValue color);
    void SetLogFont(const LogFont& lf);
    void SetVerticalCenter(bool center);

    // ---- Painting (WM_PAINT with the paint DC, WM_PRINT with wParam's DC)
    void PaintTo(TargetDc target);

    // ---- Link handlers
    std::intptr_t OnMouseMove();  // returns the default processing's result
    std::intptr_t OnSetCursor();  // 0 while over a link, else the default's result
    void OnClicked();             // STN_CLICKED reflected to the control
    bool OpenLink(const std::wstring& target, int show);
    bool RunAppCommand(const std::wstring& text);

    // ---- Options the wizard never uses
    void SetHandCursor(CursorHandle cursor) { m_hHandCursor = cursor; }
    void SetAppCommands(std::vector<AppCommand> commands);  // owned until RestoreDefaults
    void EnableToolTips(bool enable) { m_bToolTips = enable; }
    void SetMargins(int left, int right);

    // ---- What the latest layout found, and the state it left
    const MarkupLayout& LastLayout() const { return m_layout; }
    const std::vector<LinkRecord>& Links() const { return m_layout.links; }
    const MarkupTextState& TextState() const { return m_textState; }
    int BaselineY() const { return m_layout.baselineY; }
    int TextTop() const { return m_nTextTop; }
    int TextBottom() const { return m_nTextBottom; }
    int YOffset() const { return m_nYOffset; }
    bool IsRecalcPending() const { return m_bRecalc; }

    // ---- Other read-only views
    bool ToolTipsEnabled() const { return m_bToolTips; }
    bool IsOverLink() const { return m_bOverLink; }
    CursorHandle PrevCursor() const { return m_hPrevCursor; }
    ColorValue TextColor() const { return m_crText; }
    ColorValue BkColor() const { return m_crBackground; }

    // Resets the text state for a new text and marks the cache stale.
    void ClearTextState();
    // Text state, colours, margins, link records and command table back to
    // their defaults.
    void RestoreDefaults();

private:
    // What the latest layout that drew a text was made from, and the figures
    // it left. The cache holds its picture until the next layout.
    struct LaidOut {
        bool valid = false;  // the cache holds this layout's picture
        std::wstring text;
        MarkupLayoutInput input;  // of its drawing pass
        bool verticalCenter = false;
        bool toolTips = false;
        MarkupTextState textState;  // as the layout left it
        int textTop = 0;            // the extent and offset as a centred paint leaves them
        int textBottom = 0;
        int yOffset = 0;
        std::int64_t bottomAdvance = 0;  // what the drawing pass added to the text bottom
    };

    bool ReuseLastLayout(TargetDc target);
    void RememberLayout(const std::wstring& text, const MarkupLayoutInput& input);
    void RenderMarkup(TargetDc target, bool measuring);
    LogFont BaseFont(TargetDc target);
    void ClearLinkRecords();
    void AddLinkToolTips();
    int FindLinkUnderCursor(bool needHandCursor);

    MarkupWindowServices& m_window;
    MarkupSurface& m_surface;
    LinkPlatform& m_platform;
    RunFonts m_fonts{m_surface};  // the runs' fonts, kept from layout to layout

    // ---- Look, as the owner set it; shown at the next layout
    ColorValue m_crBackground = 0;   // behind the text, unless the window is transparent
    ColorValue m_crText = 0;         // text outside any FONT COLOR
    LogFont m_lf;                    // the base font, once the owner gave one
    bool m_bLogFont = false;         // m_lf is the base font; else the window's own
    bool m_bVerticalCenter = false;  // centre the laid-out block: a measuring pass first
    int m_nLeftMargin = 0;           // between the client's edges and the text
    int m_nRightMargin = 0;
    bool m_bToolTips = false;  // link targets shown as tooltips

    // ---- Layout
    bool m_bRecalc = true;        // the cache is stale: the next paint lays the text out
    MarkupTextState m_textState;  // tag counts and flags, kept until the next text
    int m_nTextTop = 0;           // the laid-out text's extent (see MarkupLayout)
    int m_nTextBottom = 0;
    int m_nYOffset = 0;     // vertical centring's offset for the drawing pass
    MarkupLayout m_layout;  // what the latest layout found: links, baseline
    LaidOut m_laidOut;      // what the picture in the cache was laid out from

    // ---- Links
    CursorHandle m_hHandCursor = 0;       // shown over links; none, none shown
    CursorHandle m_hPrevCursor = 0;       // the cursor from before the first link hovered
    bool m_bOverLink = false;             // the mouse was over a link at the last move
    int m_nCommands = 0;                  // entries in m_pCommands
    std::vector<AppCommand> m_pCommands;  // what "APP:" targets name
};
