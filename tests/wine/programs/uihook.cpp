// Loaded into the program under test by the UI driver's message hook.
//
// A device context is only good in the process that made it, so the driver
// cannot hand a child window its own memory DC with WM_PRINT. Instead it
// posts a private message to the target's dialog; this hook sees the message
// as the target thread takes it from its queue, prints the child into a DC of
// its own, and writes the file the driver asked for.
//
// The same message with nothing to print is how the driver learns that the
// target has handled whatever was posted to it before (a thread's posted
// messages come out of its queue in the order they went in, and it takes the
// next one only when it is done with the last) and has made the paints it
// owed.
#include "tests/wine/programs/print_channel.h"
#include "tools/support/dib_canvas.h"

namespace {

UINT PrintMessage()
{
    static const UINT id = RegisterWindowMessageW(bench::kPrintMessageName);
    return id;
}

void ServePrintRequest(HWND dialog, DWORD driverPid, DWORD request)
{
    wchar_t mapName[96], eventName[96];
    bench::PrintChannelNames(driverPid, request, mapName, eventName, 96);
    HANDLE map = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, mapName);
    if (!map) return;
    auto* req =
        static_cast<bench::PrintRequest*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(bench::PrintRequest)));
    if (req && req->op == bench::kSettle) {
        // Paints the window still owes are made now, so that what the driver
        // reads next is what the page draws.
        RedrawWindow(GetAncestor(dialog, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        NotifyWinEvent(bench::kSettledEvent, dialog, OBJID_CLIENT, static_cast<LONG>(request));
        req->status = 1;
        UnmapViewOfFile(req);
    } else if (req) {
        RECT rc;
        if (!IsWindow(req->child) || !GetWindowRect(req->child, &rc) || rc.right <= rc.left || rc.bottom <= rc.top) {
            req->status = -1;
        } else {
            support::DibCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
            if (!canvas.ok()) {
                req->status = -2;
            } else {
                SendMessageW(req->child, WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()),
                             static_cast<LPARAM>(req->flags));
                req->status = canvas.Save(req->path) ? 1 : -3;
            }
        }
        UnmapViewOfFile(req);
    }
    CloseHandle(map);
    if (HANDLE done = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName)) {
        SetEvent(done);
        CloseHandle(done);
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK UiHookGetMessage(int code, WPARAM removal, LPARAM lParam)
{
    if (code == HC_ACTION && removal == PM_REMOVE) {
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        if (msg->message == PrintMessage()) {
            ServePrintRequest(msg->hwnd, static_cast<DWORD>(msg->lParam), static_cast<DWORD>(msg->wParam));
            msg->message = WM_NULL;  // the dialog never sees it
        }
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/)
{
    return TRUE;
}
