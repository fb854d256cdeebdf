// The wizard window: a 640 x 480 captionless dialog painted from bitmaps,
// with two push buttons and four markup texts. The flow (wizard_flow.h)
// drives it through the WizardPage operations.
#pragma once

#include <string>

#include "system/language_choice.h"
#include "system/system_profile.h"
#include "markup/win32/markup_static_window.h"
#include "wizard/win32/accessible_page.h"
#include "wizard/win32/wizard_buttons.h"
#include "win/control.h"
#include "win/dialog.h"
#include "win/win32.h"
#include "wizard/page_colors.h"
#include "wizard/wizard_page.h"

enum : UINT {
    kMarkupControlId = 200,  // all four markup texts
};

class CCorrivaneCableDlg : public win::Dialog, public WizardPage {
public:
    CCorrivaneCableDlg();
    ~CCorrivaneCableDlg() override;

    // BN_CLICKED of 9002, and the installer thread's way on to the ready page.
    void OnNextButton();
    // BN_CLICKED of 9001.
    void OnCancelButton();

    // WizardPage
    void SetCancelCaptionId(int id) override;
    void SetNextCaptionId(int id) override;
    void HideCancelButton(bool hide) override;
    void HideNextButton(bool hide) override;
    void RefreshCancelButton() override;
    void RefreshNextButton() override;
    void SetDefaultButton(bool cancel) override;
    void SetStripBitmapId(int id) override;
    void SetPictureBitmapId(int id) override;
    void SetHeadingId(int id) override;
    void SetBodyText(int id) override;
    void OpenWindowsUpdate() override;
    void PumpMessagesFor(int ms) override;
    bool StartInstaller() override;
    void Quit() override;
    const SystemProfile& Profile() const override { return m_profile; }

protected:
    // The colour scheme's changes, a later start's call to come forward,
    // and the window's end (its mark taken off); the rest to the handlers.
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // int OnCreate(CREATESTRUCTW* cs): sizes the window, makes the buttons
    int OnCreate(CREATESTRUCTW* cs) override;
    // BOOL OnInitDialog(): icon, title, probe, culture, first page
    BOOL OnInitDialog() override;
    // void OnPaint(): the whole page, and the markup texts' contents
    void OnPaint() override;
    // void OnLButtonDown(UINT keys, POINT point): the top band moves the window
    void OnLButtonDown(UINT keys, POINT point) override;
    // HICON OnQueryDragIcon(): m_hIcon
    HICON OnQueryDragIcon() override;
    // bool OnCommand(UINT id, UINT code, HWND control): the two buttons
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    // void OnInstallerDone(bool migwizPresent): the page after the
    // installer, handed to this thread by the installer thread
    void OnInstallerDone(bool migwizPresent);
    // A later start of the program asks this wizard to come forward: it is
    // restored and brought to the front, unless the installer runs, whose
    // own window it stays out of the way of.
    void OnComeForward();
    // The system's colours or High Contrast changed: the whole page is
    // painted again at once, the texts in the new colours.
    void OnColorSchemeChange();
    // The phases of OnPaint, in their order: the page's bitmaps; its heading
    // and, while installing, the status line (their texts and places also
    // go to heading and status, for screen readers); the step labels' and
    // the body's markup texts (dialog_paint.cpp).
    void PaintBitmaps(HDC dc);
    void PaintHeadingAndStatus(HDC dc, const LanguageChoice& language, const PageTextColors& colors,
                               AccessiblePage::Line& heading, AccessiblePage::Line& status);
    void ShowStepLabels(const LanguageChoice& language, const PageTextColors& colors);
    void ShowBody(const LanguageChoice& language, const PageTextColors& colors);
    // Fills m_profile from the running system; true when it is one we know.
    bool ProbeSystem();
    void RefreshButton(win::Button& button, int captionId);
    // The push button with that id; null for any other id.
    win::Button* ButtonWithId(UINT id);

    HICON m_hIcon;  // shared resource icon: not ours to destroy
    std::wstring m_strBodyText;
    SystemProfile m_profile;
    int m_nStripBitmapId = 0;
    int m_nPictureBitmapId = 0;
    int m_nHeadingId = 0;
    std::wstring m_strCultureCode;
    win::Button m_btnCancel;
    win::Button m_btnNext;
    int m_nCancelCaptionId = 0;
    int m_nNextCaptionId = 0;
    markup_win32::MarkupStaticWindow m_htmlBody;
    markup_win32::MarkupStaticWindow m_htmlStep1;
    markup_win32::MarkupStaticWindow m_htmlStep2;
    markup_win32::MarkupStaticWindow m_htmlStep3;
    AccessiblePage m_page;       // the page as screen readers are given it
    bool m_bInstalling = false;  // the installer thread runs
};
