// Which input a dialog's modal loop drops because it was aimed at what the
// dialog showed before its content changed under its buttons.
//
// Between a change and the first paint after it, and for input that came
// before that paint, the guard drops what presses a push button:
//   - presses of the left mouse button on the dialog's push buttons, and the
//     second press of a double-click (WM_LBUTTONDBLCLK) within the double-click
//     time of the paint;
//   - Enter and Space: their key-downs, key-ups and characters, the
//     auto-repeat of such a key held down since before the paint, and the
//     second press of a key pressed twice within the double-click time whose
//     first press came before the paint (two quick Enters on the old page,
//     however fast the new one was painted).
// One deliberate press after the paint acts at once. Messages sent to a
// control (BM_CLICK) and all other keys pass. Message times are tick counts,
// which wrap: they are compared by difference.
#pragma once

#include "win/win32.h"

namespace win {

class InputGuard {
public:
    // The content changed: guarded input is dropped until Shown().
    void Changed();
    // The changed content has been painted at tick count now: input from
    // before now is dropped, input from now on acts.
    void Shown(DWORD now);
    // Whether the content changed and has not been painted since.
    bool Pending() const { return pending_; }

    // Whether the loop drops msg. onPushButton: msg is addressed to one of
    // the dialog's push buttons; inDialog: to the dialog or a window in it.
    // Keeps track of the guarded keys, so every message the loop takes
    // goes through here, in order.
    bool Drops(const MSG& msg, bool onPushButton, bool inDialog);

private:
    struct Key {
        bool downSinceShown = false;  // its press now went down after the mark and acted
        bool haveFirst = false;       // a press that a second one may pair with
        DWORD firstAt = 0;
    };

    bool DropsPress(const MSG& msg) const;
    bool DropsKey(Key& key, const MSG& msg);
    bool Before(DWORD time) const { return static_cast<LONG>(time - shownAt_) < 0; }

    bool on_ = false;  // a change has been seen
    bool pending_ = false;
    DWORD shownAt_ = 0;
    Key enter_;
    Key space_;
};

}  // namespace win
