#include "wizard/win32/corrivane_cable_dlg.h"

#include <memory>

#include "system/installer_culture.h"
#include "system/string_ids.h"
#include "system/system_probe.h"
#include "system/win32/language_facts.h"
#include "system/win32/os_facts.h"
#include "system/win32/program_strings.h"
#include "win/handles.h"
#include "win/shell.h"
#include "wizard/windows_update.h"
#include "wizard/wizard_flow.h"
#include "wizard/win32/install_thread.h"
#include "wizard/win32/color_scheme.h"
#include "wizard/win32/page_focus.h"
#include "wizard/win32/pump_messages.h"
#include "wizard/win32/running_wizard.h"

namespace {

constexpr UINT kDialogTemplateId = 102;
constexpr UINT kIconId = 150;

constexpr int kWindowWidth = 640;  // outer size, border included
constexpr int kWindowHeight = 480;
constexpr int kMoveBandBottom = 24;  // presses at y <= this move the window

// Whether the button itself is set visible; IsWindowVisible would also look
// at the dialog, which is hidden or minimised at times.
bool IsShown(const win::Window& button)
{
    return button.hwnd() && (::GetWindowLongW(button.hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace

CCorrivaneCableDlg::CCorrivaneCableDlg()
    : win::Dialog(kDialogTemplateId), m_hIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconId)))
{}

CCorrivaneCableDlg::~CCorrivaneCableDlg() = default;

// ---- messages ----------------------------------------------------------

int CCorrivaneCableDlg::OnCreate(CREATESTRUCTW* cs)
{
    if (win::Dialog::OnCreate(cs) == -1) return -1;
    // The template's own size is a placeholder: the art is 640 x 480.
    SetWindowPos(nullptr, 0, 0, kWindowWidth, kWindowHeight, SWP_NOZORDER);

    // Next first, so it comes first in the tab order. Neither has a caption
    // until the first page gives them one.
    m_nNextCaptionId = IDS_CAPTION_NONE;
    m_btnNext.Create(L"", kWizardButtonStyle, kNextButtonRect, hwnd(), kNextButtonId);
    m_nCancelCaptionId = IDS_CAPTION_CANCEL;
    m_btnCancel.Create(L"", kWizardButtonStyle, kCancelButtonRect, hwnd(), kCancelButtonId);
    // The heading and status line as screen readers get them.
    m_page.Create(hwnd());
    return 0;
}

BOOL CCorrivaneCableDlg::OnInitDialog()
{
    win::Dialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    // No caption bar: the title shows on the taskbar button.
    std::wstring title;
    LoadString(title, IDS_WINDOW_TITLE);
    SetWindowText(title.c_str());

    ProbeSystem();
    FindInstallerCulture(SystemUiLanguage(), m_strCultureCode);
    ShowStep(*this, StepWelcome);
    // Found by a later start, which then asks this one to come forward.
    MarkRunningWizard(hwnd());
    return TRUE;
}

LRESULT CCorrivaneCableDlg::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == ComeForwardMessage() && msg != 0) {
        OnComeForward();
        return 0;
    }
    // While the installer runs nothing ends the wizard, as no button shows
    // that could: not Alt+F4, the taskbar's Close or a WM_CLOSE from
    // anywhere (Esc is held in OnCommand). The one-wizard mark stays with it.
    if (m_bInstalling && (msg == WM_CLOSE || (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE))) return 0;
    if (MayChangeColorScheme(msg, wParam)) OnColorSchemeChange();
    if (msg == WM_NCDESTROY) UnmarkRunningWizard(hwnd());
    return win::Dialog::HandleMessage(msg, wParam, lParam);
}

void CCorrivaneCableDlg::OnComeForward()
{
    if (m_bInstalling) return;
    if (::IsIconic(hwnd())) ShowWindow(SW_RESTORE);
    ::SetForegroundWindow(hwnd());
}

void CCorrivaneCableDlg::OnColorSchemeChange()
{
    // The themed buttons draw from the scheme too; they hear of it only
    // from their top-level window.
    if (m_btnNext.hwnd()) m_btnNext.SendMessage(WM_SYSCOLORCHANGE);
    if (m_btnCancel.hwnd()) m_btnCancel.SendMessage(WM_SYSCOLORCHANGE);
    ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool CCorrivaneCableDlg::ProbeSystem()
{
    return ::ProbeSystem(ReadOsFacts(), m_profile);
}

void CCorrivaneCableDlg::OnLButtonDown(UINT /*keys*/, POINT point)
{
    // The window has no caption bar; its top band stands in for one.
    if (point.y <= kMoveBandBottom) PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    Default();
}

HICON CCorrivaneCableDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

bool CCorrivaneCableDlg::OnCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED && id == kNextButtonId) {
        // The dialog manager lets Enter press the default button even while
        // it is hidden, and mostly that is what the page asks for: on the
        // Sorry page Next leads to the end, as the focused Close says, and
        // on the built-in page to the same page again. But while the
        // installer runs it would jump to "Ready" under the installer; there
        // a hidden Next does nothing. (The Windows Update wait pumps its
        // messages without the dialog manager, so no key reaches Next then.)
        const bool installing = g_nNextStep == StepReady;
        if (IsShown(m_btnNext) || !installing) OnNextButton();
        return true;
    }
    if (code == BN_CLICKED && id == kCancelButtonId) {
        OnCancelButton();
        return true;
    }
    // Esc (IDCANCEL), and IDOK, end the dialog on every page but the
    // installing one, which waits for the installer.
    if ((id == IDCANCEL || id == IDOK) && m_bInstalling) return true;
    return win::Dialog::OnCommand(id, code, control);
}

void CCorrivaneCableDlg::OnNextButton()
{
    AdvanceStep(*this);
}

void CCorrivaneCableDlg::OnCancelButton()
{
    ::PostQuitMessage(0);
}

void CCorrivaneCableDlg::OnInstallerDone(bool migwizPresent)
{
    m_bInstalling = false;
    // Not a click: the Next button is hidden on the installing page.
    if (migwizPresent)
        OnNextButton();
    else
        ShowStep(*this, StepWelcome);
    // Back in front, from the thread that owns the window, the only one
    // whose SetFocus can reach it: restored, brought to the front, and the
    // focus on the new page's button, not on what had it before the
    // installer (a text, or the hidden Next), which a screen reader would
    // name.
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(hwnd());
    FocusPageButton(hwnd());
}

// ---- page operations ---------------------------------------------------

void CCorrivaneCableDlg::SetCancelCaptionId(int id)
{
    m_nCancelCaptionId = id;
}

void CCorrivaneCableDlg::SetNextCaptionId(int id)
{
    m_nNextCaptionId = id;
}

void CCorrivaneCableDlg::HideCancelButton(bool hide)
{
    m_btnCancel.ShowWindow(hide ? SW_HIDE : SW_SHOW);
}

void CCorrivaneCableDlg::HideNextButton(bool hide)
{
    m_btnNext.ShowWindow(hide ? SW_HIDE : SW_SHOW);
    // Hidden, Next stays the dialog's default for Enter (see OnCommand), but
    // is no longer a default button to a screen reader. The pages that
    // show it again make it the default again.
    if (hide) m_btnNext.SetButtonStyle(BS_PUSHBUTTON, false);
}

void CCorrivaneCableDlg::RefreshButton(win::Button& button, int captionId)
{
    std::wstring caption;  // stays empty when the language lacks it
    LoadString(caption, static_cast<StringId>(captionId));
    button.SetWindowText(caption.c_str());
    button.EnableWindow(true);
}

void CCorrivaneCableDlg::RefreshCancelButton()
{
    RefreshButton(m_btnCancel, m_nCancelCaptionId);
}

void CCorrivaneCableDlg::RefreshNextButton()
{
    RefreshButton(m_btnNext, m_nNextCaptionId);
}

win::Button* CCorrivaneCableDlg::ButtonWithId(UINT id)
{
    if (id == kCancelButtonId) return &m_btnCancel;
    if (id == kNextButtonId) return &m_btnNext;
    return nullptr;
}

void CCorrivaneCableDlg::SetDefaultButton(bool cancel)
{
    // The dialog manager keeps the default id; the buttons keep their own
    // look. Both must change, the old button first.
    if (win::Button* old = ButtonWithId(GetDefId())) old->SetButtonStyle(BS_PUSHBUTTON, true);
    SetDefId(cancel ? kCancelButtonId : kNextButtonId);
    (cancel ? m_btnCancel : m_btnNext).SetButtonStyle(BS_DEFPUSHBUTTON, true);
}

void CCorrivaneCableDlg::SetStripBitmapId(int id)
{
    m_nStripBitmapId = id;
}

void CCorrivaneCableDlg::SetPictureBitmapId(int id)
{
    m_nPictureBitmapId = id;
}

void CCorrivaneCableDlg::SetHeadingId(int id)
{
    m_nHeadingId = id;
}

void CCorrivaneCableDlg::SetBodyText(int id)
{
    std::wstring text;  // stays empty when the language lacks it
    LoadString(text, static_cast<StringId>(id));
    m_strBodyText = text;
    // The page fields written before this show with it, and readers are
    // told of the new page once it is painted.
    m_page.PageChanged();
    InvalidateRect(nullptr, true);
    // What was pressed or typed before the new page is on the screen was
    // meant for the page before: a press or an Enter still queued, the
    // second half of a double-click or of a double Enter, a held Enter's
    // repeat. Next is Update in the same place on the next page, and Enter
    // presses either.
    IgnoreInputUntilPainted();
}

void CCorrivaneCableDlg::OpenWindowsUpdate()
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    // Returns once the browser has taken the address (on Windows XP it goes
    // to a running browser by DDE), so that the wait before the end starts
    // after the hand-over; no error box of the shell's own.
    info.fMask = SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    info.lpVerb = L"open";
    info.lpFile = kWindowsUpdateAddress;
    info.nShow = SW_SHOWNORMAL;
    win::ShellExecuteExWithCom(&info);
}

void CCorrivaneCableDlg::PumpMessagesFor(int ms)
{
    ::PumpMessagesFor(ms);
}

bool CCorrivaneCableDlg::StartInstaller()
{
    auto job = std::make_unique<InstallJob>();
    job->dialog = hwnd();
    job->bVista = m_profile.bVista;
    job->b64Bit = m_profile.b64Bit;
    job->cultureCode = m_strCultureCode;
    job->showResult = [this](bool migwizPresent) { OnInstallerDone(migwizPresent); };
    // Nobody waits for the thread: it ends by itself, or with the process.
    win::KernelHandle thread(::CreateThread(nullptr, 0, &InstallThreadProc, job.get(), 0, nullptr));
    if (!thread) return false;
    static_cast<void>(job.release());  // the thread owns it now
    m_bInstalling = true;
    return true;
}

void CCorrivaneCableDlg::Quit()
{
    ::PostQuitMessage(0);
}
