// CMarkupStatic: a static text control whose window text is markup. It lays
// the text out into the surface's drawing cache when the text changes and
// copies that cache on every other paint; it hit-tests and opens links.
//
// The platform sides are handed in: the MarkupSurface for the window and the
// drawing, the LinkPlatform for cursors, shell, registry and messages. Both
// must outlive the control. The hand cursor is loaded and destroyed by the
// Win32 side, which gives the control its handle with SetHandCursor.
#pragma once

#include "markup/app_command.h"
#include "markup/link_platform.h"
#include "markup/log_font.h"
#include "markup/markup_surface.h"
#include "markup/markup_text_state.h"
#include "markup/named_colors.h"
#include "markup/pixel_geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MarkupPass;

class CMarkupStatic : public MarkupTextState {
public:
    CMarkupStatic(MarkupSurface& surface, LinkPlatform& platform);
    virtual ~CMarkupStatic();
    CMarkupStatic(const CMarkupStatic&) = delete;
    CMarkupStatic& operator=(const CMarkupStatic&) = delete;

    // ---- Owner operations
    // Stores the markup and repaints at once; the text is laid out again even
    // when it has not changed.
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
    std::intptr_t OnMouseMove();   // returns the default processing's result
    std::intptr_t OnSetCursor();   // 0 while over a link, else the default's result
    void OnClicked();              // STN_CLICKED reflected to the control
    bool OpenLink(const std::wstring& target, int show);
    bool RunAppCommand(const std::wstring& text);

    // ---- Options the wizard never uses
    void SetHandCursor(CursorHandle cursor) { m_hHandCursor = cursor; }
    void SetAppCommands(std::vector<AppCommand> commands);  // owned until RestoreDefaults
    void EnableToolTips(bool enable) { m_bToolTips = enable; }
    void SetMargins(int left, int right);

    // ---- Read-only views
    const std::vector<PixelRect>& LinkRects() const { return m_LinkRects; }
    const std::vector<std::wstring>& LinkTargets() const { return m_LinkTargets; }
    bool ToolTipsEnabled() const { return m_bToolTips; }
    bool IsRecalcPending() const { return m_bRecalc; }
    bool IsOverLink() const { return m_bOverLink; }
    CursorHandle PrevCursor() const { return m_hPrevCursor; }
    ColorValue TextColor() const { return m_crText; }
    ColorValue BkColor() const { return m_crBackground; }
    int TextTop() const { return m_nTextTop; }
    int TextBottom() const { return m_nTextBottom; }
    int YOffset() const { return m_nYOffset; }
    int BaselineY() const { return m_nBaselineY; }

    // Resets the text state for a new text and marks the cache stale.
    void ClearTextState();
    // Text state, colours, margins, link records and command table back to
    // their defaults.
    void RestoreDefaults();

private:
    friend class MarkupPass;

    void RenderMarkup(TargetDc target);
    void LayOutMarkup(TargetDc target, const PixelRect& client);
    int LayOutRun(std::wstring_view text, PixelRect& area, int x);
    void ClearLinkRecords();
    int FindLinkUnderCursor(bool needHandCursor);

    MarkupSurface& m_surface;
    LinkPlatform& m_platform;

    ColorValue m_crBackground = 0;
    ColorValue m_crText = 0;
    LogFont m_lf;
    bool m_bRecalc = true;
    bool m_bToolTips = false;
    bool m_bLogFont = false;
    bool m_bOverLink = false;
    bool m_bMeasuring = false;
    bool m_bVerticalCenter = false;
    int m_nTextTop = 0;
    int m_nTextBottom = 0;
    int m_nYOffset = 0;
    std::vector<PixelRect> m_LinkRects;        // same index as m_LinkTargets
    std::vector<std::wstring> m_LinkTargets;
    CursorHandle m_hHandCursor = 0;
    CursorHandle m_hPrevCursor = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    int m_nBaselineY = 0;
    int m_nCommands = 0;
    std::vector<AppCommand> m_pCommands;
};
