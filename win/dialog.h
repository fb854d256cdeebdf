// A dialog made from a template, with a modal loop of its own.
//
// The window is caught while it is being made (a thread-local WH_CBT hook at
// HCBT_CREATEWND subclasses it before its WM_NCCREATE), so our handlers see
// WM_CREATE, which a dialog procedure never reliably gets, and after it
// WM_INITDIALOG.
//
// DoModal() makes the dialog modeless and runs its own loop (GetMessageW,
// IsDialogMessageW for the keyboard, TranslateMessage, DispatchMessageW;
// see IgnoreInputUntilPainted for the input it drops) until either
//   - the quit message arrives: the loop ends and posts it again, so an
//     outer loop ends too; DoModal returns IDABORT; or
//   - the dialog ends itself with EndDialog (by default IDOK and IDCANCEL
//     do, Esc and the Close command included): DoModal returns its result.
// The window is destroyed before DoModal returns.
//
// Placement: a dialog whose template puts it at (0, 0) without DS_CENTER,
// DS_CENTERMOUSE or DS_ABSALIGN, that has no owner and that OnInitDialog did
// not move, is centred on the work area before it is first shown.
#pragma once

#include "win/input_guard.h"
#include "win/window.h"

#include <functional>

namespace win {

class Dialog : public Window {
public:
    // Template templateId of module (null: the program itself).
    explicit Dialog(UINT templateId, HINSTANCE module = nullptr);

    // Runs the dialog. Returns the EndDialog result, IDABORT when the quit
    // message ended it, or -1 when the window could not be made (also when it
    // is running already).
    INT_PTR DoModal(HWND owner = nullptr);
    // Ends the modal loop with result once the current message is done.
    void EndDialog(INT_PTR result);

    // Hands work to the dialog's thread, from any thread: it runs there inside
    // the modal loop, between other messages, so it never overlaps a paint.
    // False if the dialog has no window; then the work is dropped. Work still
    // queued when the window is destroyed is dropped.
    bool PostWork(std::function<void()> work);
    // The same for a thread that knows the dialog only by its window, which
    // must be a Dialog's; false (the work dropped) once that window is gone.
    static bool PostWork(HWND dialog, std::function<void()> work);

    // The dialog's content changes under its buttons: until it has been
    // painted, and for what came before that paint, the modal loop drops
    // the input that would press a push button (input_guard.h says which):
    // presses of the left mouse button on them and Enter and Space, with a
    // double-click's or a double key press's second press and the
    // auto-repeat of a key held since. A double-click on a button that
    // changes meaning in place (Next becoming Update), or a double Enter,
    // then presses it once; one deliberate press on the painted content
    // acts at once. A paint while the dialog is minimised shows nothing and
    // does not count. Messages sent to a button (BM_CLICK) and other keys
    // are not affected.
    void IgnoreInputUntilPainted();

    // DM_GETDEFID: the id of the default push button, 0 if none.
    UINT GetDefId() const;
    // DM_SETDEFID.
    void SetDefId(UINT id);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // BOOL OnInitDialog(): TRUE to let the system focus the first control
    virtual BOOL OnInitDialog();
    // void OnOK(): IDOK; ends the dialog with IDOK
    virtual void OnOK();
    // void OnCancel(): IDCANCEL (Esc, Close); ends the dialog with IDCANCEL
    virtual void OnCancel();
    // IDOK and IDCANCEL go to OnOK and OnCancel; override for control ids and
    // return Dialog::OnCommand(...) for the rest.
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    friend struct DialogCreation;
    bool CreateModeless(HWND owner);
    bool ShouldCentre(const RECT& beforeInit) const;
    void CentreOnWorkArea();
    void DropQueuedWork();
    bool RunLoop(MSG& quit);
    // Input that IgnoreInputUntilPainted says to drop.
    bool IsEarlierInput(const MSG& msg);

    const DLGTEMPLATE* template_ = nullptr;
    bool ended_ = false;
    INT_PTR result_ = 0;
    InputGuard inputGuard_;
};

}  // namespace win
