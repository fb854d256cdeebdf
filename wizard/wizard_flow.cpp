#include "wizard/wizard_flow.h"

#include "system/string_ids.h"

std::uint32_t g_nNextStep = 0;

WizardStep DecideStep(const SystemProfile& profile)
{
    if (profile.bWindows7) return StepBuiltIn;
    if (profile.bVista) return profile.nServicePackMajor >= 1 ? StepInstalling : StepUpdateVista;
    if (profile.bXP) return profile.nServicePackMajor < 2 ? StepUpdateXP : StepInstalling;
    return StepUnsupported;
}

namespace {

void ShowUpdatePage(WizardPage& page, int body)
{
    page.SetCancelCaptionId(IDS_CAPTION_CANCEL);
    page.SetNextCaptionId(IDS_CAPTION_UPDATE);
    page.RefreshCancelButton();
    page.RefreshNextButton();
    page.SetHeadingId(IDS_HEADING_UPDATE);
    page.SetPictureBitmapId(kPictureExclamation);
    page.SetStripBitmapId(kStripStep1);
    page.SetBodyText(body);
    g_nNextStep = StepWindowsUpdate;
}

}  // namespace

void ShowStep(WizardPage& page, std::uint32_t step)
{
    // Deciding and updating hand over to another step; the loop carries it out.
    for (;;) {
        switch (step) {
        case StepWelcome:
            page.SetCancelCaptionId(IDS_CAPTION_CANCEL);
            page.SetNextCaptionId(IDS_CAPTION_NEXT);
            page.HideNextButton(false);
            page.HideCancelButton(false);
            page.RefreshCancelButton();
            page.RefreshNextButton();
            page.SetDefaultButton(false);
            page.SetStripBitmapId(kStripStep1);
            page.SetPictureBitmapId(kNoBitmap);
            page.SetHeadingId(IDS_HEADING_WELCOME);
            page.SetBodyText(IDS_BODY_WELCOME);
            g_nNextStep = StepDecide;
            return;

        case StepDecide:
            step = DecideStep(page.Profile());
            continue;

        case StepBuiltIn:
            // Next stays pointing at the decision, but the button is hidden.
            page.SetCancelCaptionId(IDS_CAPTION_FINISH);
            page.RefreshCancelButton();
            page.HideNextButton(true);
            page.SetStripBitmapId(kStripStep1);
            page.SetPictureBitmapId(kPictureInformation);
            page.SetHeadingId(kNoHeading);
            page.SetBodyText(IDS_BODY_BUILT_IN);
            return;

        case StepUpdateXP:
            ShowUpdatePage(page, IDS_BODY_UPDATE_XP);
            return;

        case StepUpdateVista:
            ShowUpdatePage(page, IDS_BODY_UPDATE_VISTA);
            return;

        case StepWindowsUpdate:
            // The update page stays as it is, with Cancel alone.
            page.SetCancelCaptionId(IDS_CAPTION_CANCEL);
            page.RefreshCancelButton();
            page.HideNextButton(true);
            page.OpenWindowsUpdate();
            page.PumpMessagesFor(5000);
            step = StepQuit;
            continue;

        case StepInstalling:
            page.HideCancelButton(true);
            page.HideNextButton(true);
            page.SetStripBitmapId(kStripStep1);
            page.SetPictureBitmapId(kNoBitmap);
            page.SetHeadingId(IDS_HEADING_INSTALLING);
            page.SetBodyText(IDS_BODY_INSTALLING);
            // Set before the installer starts: when it is done, the dialog's
            // thread moves on to g_nNextStep (the installer thread never reads
            // it), and a press of Enter meanwhile sees the installing page.
            g_nNextStep = StepReady;
            // Without its thread the installing page would stay, with no
            // button, for good: back to Welcome, as after a failed start.
            if (page.StartInstaller()) return;
            step = StepWelcome;
            continue;

        case StepReady:
            page.SetCancelCaptionId(IDS_CAPTION_FINISH);
            page.HideCancelButton(false);
            page.RefreshCancelButton();
            page.HideNextButton(true);
            page.SetDefaultButton(true);
            page.SetStripBitmapId(kStripStep2);
            page.SetPictureBitmapId(kNoBitmap);
            page.SetHeadingId(IDS_HEADING_READY);
            // On purpose, in the middle of the page change: one pass of
            // dispatching what is queued and a 100 ms sleep (PumpPassCount),
            // while the old body still shows and the new fields wait for
            // SetBodyText. Keep it where it is.
            page.PumpMessagesFor(10);
            page.SetBodyText(IDS_BODY_READY);
            g_nNextStep = StepQuit;
            return;

        case StepUnsupported:
            page.SetCancelCaptionId(IDS_CAPTION_CLOSE);
            page.RefreshCancelButton();
            page.HideNextButton(true);
            page.SetStripBitmapId(kNoBitmap);
            page.SetPictureBitmapId(kPictureCross);
            page.SetHeadingId(IDS_HEADING_SORRY);
            page.SetBodyText(IDS_BODY_UNSUPPORTED);
            g_nNextStep = StepQuit;
            return;

        case StepQuit:
            page.Quit();
            return;

        default:  // not a step
            return;
        }
    }
}

void AdvanceStep(WizardPage& page)
{
    ShowStep(page, g_nNextStep);
}
