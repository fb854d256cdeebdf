// The window base: binds one HWND to one C++ object and hands each message
// to a typed On... handler.
//
// Three ways in, one procedure afterwards:
//   - Create() makes a window of the layer's own class; `this` travels as the
//     creation parameter and is stored at WM_NCCREATE in GWLP_USERDATA.
//   - Subclass() takes over an existing window (a system control, or a dialog
//     caught while it is being made, see dialog.h): the object goes into
//     GWLP_USERDATA and its window procedure is replaced by ours, which
//     forwards whatever we leave to the original one.
// Either way the object lets go at WM_NCDESTROY, the last message a window
// gets: the original procedure is put back and hwnd() becomes null. A window
// still alive when its object dies is destroyed by the object.
//
// Every handler's default is Default(), the processing the message would have
// had without us. Override a handler to change one message, or HandleMessage
// for a message that has no handler here.
#pragma once

#include "win/win32.h"

#include <atomic>
#include <string>

namespace win {

// The layer's private messages (within WM_APP..0xBFFF, the range a program
// may use for itself).
enum : UINT {
    // A child's WM_COMMAND notification sent back to the child; wParam and
    // lParam as in the WM_COMMAND. The child returns TRUE if it handled it.
    kMsgReflectedCommand = WM_APP + 0x3E00,
    // Work handed to a dialog's thread (dialog.h); lParam owns the work.
    kMsgRunWork = WM_APP + 0x3E01,
};

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_.load(std::memory_order_acquire); }

    // The object bound to hwnd, if hwnd is a window of ours in this process.
    static Window* FromHandle(HWND hwnd);

    // Makes a window of the layer's own class (arrow cursor, window-coloured
    // background). id is the control id for a child window. False on failure,
    // including an OnCreate that returned -1.
    bool Create(DWORD exStyle, const wchar_t* title, DWORD style, const RECT& rect, HWND parent, UINT id = 0);
    // Binds an existing window of this thread to this object by subclassing
    // it. False if this object already has a window or hwnd is already ours.
    bool Subclass(HWND hwnd);
    // DestroyWindow, if the window still exists.
    void Destroy();

    // Thin calls on the bound window.
    bool SetWindowText(const wchar_t* text);
    std::wstring GetWindowText() const;
    bool ShowWindow(int command);  // returns whether it was visible before
    bool EnableWindow(bool enable);
    bool IsWindowVisible() const;
    bool InvalidateRect(const RECT* rect, bool erase);
    bool SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    RECT GetWindowRect() const;
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

protected:
    // Hands msg to its handler; messages without one get Default().
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled now.
    LRESULT Default();
    // The default processing of any message: the subclassed window's original
    // procedure, or DefWindowProcW for our own class.
    LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam);

    // Message handlers. Each comment is the handler's contract.

    // int OnCreate(CREATESTRUCTW* cs): 0 to go on, -1 to fail the creation
    virtual int OnCreate(CREATESTRUCTW* cs);
    // void OnPaint(): must validate (a PaintScope does) or call Default()
    virtual void OnPaint();
    // LRESULT OnPrint(HDC dc, DWORD flags): WM_PRINT, draw into dc
    virtual LRESULT OnPrint(HDC dc, DWORD flags);
    // void OnPrintClient(HDC dc, DWORD flags): WM_PRINTCLIENT, draw the client area into dc
    virtual void OnPrintClient(HDC dc, DWORD flags);
    // BOOL OnEraseBkgnd(HDC dc): TRUE when the background needs nothing more
    virtual BOOL OnEraseBkgnd(HDC dc);
    // void OnLButtonDown(UINT keys, POINT point): point in client coordinates
    virtual void OnLButtonDown(UINT keys, POINT point);
    // void OnMouseMove(UINT keys, POINT point): point in client coordinates
    virtual void OnMouseMove(UINT keys, POINT point);
    // BOOL OnSetCursor(HWND under, UINT hitTest, UINT mouseMsg): TRUE when the cursor is set
    virtual BOOL OnSetCursor(HWND under, UINT hitTest, UINT mouseMsg);
    // HICON OnQueryDragIcon(): the icon shown while the minimised window is dragged
    virtual HICON OnQueryDragIcon();
    // bool OnCommand(UINT id, UINT code, HWND control): true when handled;
    // control is null for menus and accelerators
    virtual bool OnCommand(UINT id, UINT code, HWND control);
    // bool OnReflectedCommand(UINT code): a notification this control sent its
    // parent, sent back to it (STN_CLICKED, BN_CLICKED...); true when handled
    virtual bool OnReflectedCommand(UINT code);

private:
    static LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    void Bind(HWND hwnd);
    void Unbind();

    struct CurrentMessage {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };

    std::atomic<HWND> hwnd_{nullptr};
    WNDPROC originalProc_ = nullptr;  // null: our own class, DefWindowProcW
    CurrentMessage current_{};
};

}  // namespace win
