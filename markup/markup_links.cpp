// Link hovering and activation over the records of the latest layout.

#include "markup/app_command.h"
#include "markup/ascii_case.h"
#include "markup/browser_command.h"
#include "markup/markup_static.h"

// Lower index wins where rectangles overlap. While hovering needs the hand
// cursor, a record under the cursor does not count without one.
int CMarkupStatic::FindLinkUnderCursor(bool needHandCursor)
{
    const PixelPoint cursor = m_window.GetCursorPos();
    const std::vector<LinkRecord>& links = m_layout.links;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (RectContains(m_window.ClientToScreen(links[i].rect), cursor) && (!needHandCursor || m_hHandCursor)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::intptr_t CMarkupStatic::OnMouseMove()
{
    if (!m_layout.links.empty() && m_window.IsWindowVisible()) {
        m_bOverLink = false;
        if (FindLinkUnderCursor(true) >= 0) {
            // Keep the cursor from before the first link, not the hand itself.
            const CursorHandle previous = m_window.SetCursor(m_hHandCursor);
            if (!m_hPrevCursor) m_hPrevCursor = previous;
            m_bOverLink = true;
        } else {
            if (m_hPrevCursor) m_window.SetCursor(m_hPrevCursor);
            m_hPrevCursor = 0;
        }
    }
    return m_window.DefaultProcessing();
}

std::intptr_t CMarkupStatic::OnSetCursor()
{
    if (m_bOverLink) return 0;  // keep the hand cursor set by the last move
    return m_window.DefaultProcessing();
}

void CMarkupStatic::OnClicked()
{
    const int hit = FindLinkUnderCursor(false);
    if (hit >= 0) OpenLink(m_layout.links[static_cast<std::size_t>(hit)].target, kShowCommandShow);
}

bool CMarkupStatic::OpenLink(const std::wstring& target, int show)
{
    std::wstring_view name;
    if (SplitAppTarget(target, name)) return RunAppCommand(std::wstring(name));

    if (m_platform.ShellOpen(target, show) > 32) return true;

    // The shell could not open it: try the browser registered for ".htm".
    std::wstring fileType;
    if (m_platform.ReadKeyDefaultValue(L".htm", fileType) != 0) return false;
    std::wstring openCommand;
    if (m_platform.ReadKeyDefaultValue(fileType + L"\\shell\\open\\command", openCommand) != 0) return false;
    return m_platform.WinExecAnsi(BuildBrowserCommandLine(openCommand, target), show) > 32;
}

bool CMarkupStatic::RunAppCommand(const std::wstring& text)
{
    const std::wstring_view name = AppCommandName(text);
    if (m_nCommands <= 0 || m_pCommands.empty()) return false;
    // An empty name would match an entry with an empty name; it names nothing.
    if (name.empty()) return false;
    for (const AppCommand& entry : m_pCommands) {
        if (EqualsNoCaseAscii(entry.pszCommand, name) && entry.hWnd && m_platform.IsWindow(entry.hWnd)) {
            m_platform.SendMessage(entry.hWnd, entry.nMessage, entry.wParam, 0);
            return true;
        }
    }
    return false;
}
