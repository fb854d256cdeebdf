#include "win/input_guard.h"

namespace win {

namespace {

// Bit 30 of a key message's lParam: the key was down already (auto-repeat).
constexpr LPARAM kWasDown = LPARAM{1} << 30;

}  // namespace

void InputGuard::Changed()
{
    on_ = true;
    pending_ = true;
}

void InputGuard::Shown(DWORD now)
{
    pending_ = false;
    shownAt_ = now;
    // A key held down now went down before the new content showed.
    enter_.downSinceShown = false;
    space_.downSinceShown = false;
}

bool InputGuard::Drops(const MSG& msg, bool onPushButton, bool inDialog)
{
    if (!on_) return false;
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return onPushButton && DropsPress(msg);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        // VK_RETURN and VK_SPACE are also the characters '\r' and ' '.
        if (!inDialog) return false;
        if (msg.wParam == VK_RETURN) return DropsKey(enter_, msg);
        if (msg.wParam == VK_SPACE) return DropsKey(space_, msg);
        return false;
    default:
        return false;
    }
}

bool InputGuard::DropsPress(const MSG& msg) const
{
    if (pending_ || Before(msg.time)) return true;
    // The second press of a double-click comes as WM_LBUTTONDBLCLK, within
    // the double-click time of the first.
    return msg.message == WM_LBUTTONDBLCLK && msg.time - shownAt_ <= ::GetDoubleClickTime();
}

bool InputGuard::DropsKey(Key& key, const MSG& msg)
{
    // A key-up or character belongs to the press that went down before it:
    // it acts only where that press did (a button clicks on Space's key-up).
    if (msg.message != WM_KEYDOWN) return pending_ || !key.downSinceShown;
    if (msg.lParam & kWasDown) return pending_ || !key.downSinceShown;

    // A new press. Two within the double-click time are a pair; the pair
    // is used up, so a third press starts a new one.
    bool secondOfEarlierPair = false;
    if (key.haveFirst && msg.time - key.firstAt <= ::GetDoubleClickTime()) {
        secondOfEarlierPair = Before(key.firstAt);
        key.haveFirst = false;
    } else {
        key.haveFirst = true;
        key.firstAt = msg.time;
    }
    const bool drop = pending_ || Before(msg.time) || secondOfEarlierPair;
    key.downSinceShown = !drop;
    return drop;
}

}  // namespace win
