/*
 * Moves the keyboard focus to a visible, enabled push button of the dialog: the default button
 * when it qualifies, otherwise the first qualifying child.
 */
#include "wizard/win32/page_focus.h"

namespace {

bool IsVisibleButton(HWND hwnd)
{
    return hwnd && ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd) &&
           (::SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

}  // namespace

void FocusPageButton(HWND dialog)
{
    const HWND focus = ::GetFocus();
    // Nothing changes when the focus lies outside the dialog and its direct children, or already
    // rests on a usable push button.
    if (!focus || (focus != dialog && ::GetParent(focus) != dialog) || IsVisibleButton(focus)) return;
    const LRESULT defId = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
    HWND target = HIWORD(defId) == DC_HASDEFID ? ::GetDlgItem(dialog, LOWORD(defId)) : nullptr;
    if (!IsVisibleButton(target)) {
        target = nullptr;
        // The children's order is the tab order.
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child && !target; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (IsVisibleButton(child)) target = child;
        }
    }
    if (target) ::SetFocus(target);
}
