// What the wizard flow does to its window. The dialog implements it; tests
// record the calls.
#pragma once

#include "system/system_profile.h"

// Page bitmaps and the string ids of captions, headings and bodies.
enum PageResource : int {
    kNoBitmap = 0,
    kNoHeading = 0,
    kPictureInformation = 161,
    kPictureCross = 162,
    kPictureExclamation = 163,
    kStripStep1 = 164,
    kStripStep2 = 165,
};

class WizardPage {
public:
    virtual ~WizardPage() = default;

    // Caption ids only; a refresh loads and shows the caption.
    virtual void SetCancelCaptionId(int id) = 0;
    virtual void SetNextCaptionId(int id) = 0;
    virtual void HideCancelButton(bool hide) = 0;
    virtual void HideNextButton(bool hide) = 0;
    // Sets the button's caption from its id (empty when the language lacks
    // it) and enables the button.
    virtual void RefreshCancelButton() = 0;
    virtual void RefreshNextButton() = 0;
    // Makes Cancel (true) or Next (false) the default push button.
    virtual void SetDefaultButton(bool cancel) = 0;

    // Page fields; nothing is redrawn until SetBodyText. 0 draws nothing.
    virtual void SetStripBitmapId(int id) = 0;
    virtual void SetPictureBitmapId(int id) = 0;
    virtual void SetHeadingId(int id) = 0;
    // Loads the body text (empty when the language lacks it) and repaints
    // the whole page.
    virtual void SetBodyText(int id) = 0;

    // Opens kWindowsUpdateAddress through the shell; the outcome is not asked.
    virtual void OpenWindowsUpdate() = 0;
    // Keeps dispatching the calling thread's messages for about ms.
    virtual void PumpMessagesFor(int ms) = 0;
    // Starts the installer thread, which later moves the page on by itself;
    // false when the thread could not be started.
    virtual bool StartInstaller() = 0;
    // Ends the program.
    virtual void Quit() = 0;

    virtual const SystemProfile& Profile() const = 0;
};
