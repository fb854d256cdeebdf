// basedialog: the smallest program shaped like the wizard: a 640 by 480
// caption-less popup dialog with two push buttons and two child windows of
// id 200, painted in solid colours without bitmaps. It is the baseline for
// start-up timing and the fixture on which the UI driver proves itself.
//
//   Next (9002, the default button)  counts: child 0 then reads "Next pressed N"
//   Cancel (9001)                    ends the dialog with exit code 9001
//   Esc (IDCANCEL)                   ends the dialog with exit code 2
//   a press in the top 25 pixel rows moves the window, as on the wizard
#include "win/win32.h"

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTitle[] = L"Bench Dialog";
constexpr wchar_t kLabelClass[] = L"BenchLabel";
constexpr COLORREF kBackground = RGB(32, 96, 160);
constexpr int kCancelId = 9001;
constexpr int kNextId = 9002;
constexpr int kLabelId = 200;

struct LabelLook {
    RECT rect;
    COLORREF fill;
    const wchar_t* text;
};
constexpr LabelLook kLabels[] = {
    {{232, 248, 625, 417}, RGB(255, 255, 255), L"Welcome to the bench"},
    {{47, 200, 195, 250}, RGB(255, 221, 0), L"Step 1"},
};

HBRUSH g_background;
int g_nextCount;

// ---------------------------------------------------------------- label

// One paint for the screen and for WM_PRINTCLIENT, so a printed label is
// exactly what the screen shows.
void PaintLabel(HWND hwnd, HDC dc)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    auto fill = static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT textRect = {rc.left + 8, rc.top + 8, rc.right - 8, rc.bottom - 8};
    DrawTextW(dc, text, -1, &textRect, DT_LEFT | DT_TOP | DT_WORDBREAK);
    SelectObject(dc, oldFont);
}

LRESULT CALLBACK LabelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PaintLabel(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintLabel(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint fills everything
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------- dialog

HWND MakeButton(HWND dlg, int id, const wchar_t* caption, int left, int top, int right, int bottom)
{
    return CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, left, top,
                           right - left, bottom - top, dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

void OnInitDialog(HWND dlg)
{
    SetWindowTextW(dlg, kTitle);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(dlg, nullptr, work.left + (work.right - work.left - 640) / 2,
                 work.top + (work.bottom - work.top - 480) / 2, 640, 480, SWP_NOZORDER);
    MakeButton(dlg, kNextId, L"Next", 390, 440, 490, 470);
    MakeButton(dlg, kCancelId, L"Cancel", 508, 440, 608, 470);
    for (const auto& look : kLabels) {
        HWND label = CreateWindowExW(0, kLabelClass, look.text, WS_CHILD | WS_VISIBLE, look.rect.left, look.rect.top,
                                     look.rect.right - look.rect.left, look.rect.bottom - look.rect.top, dlg,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelId)), GetModuleHandleW(nullptr),
                                     nullptr);
        SetWindowLongPtrW(label, GWLP_USERDATA, static_cast<LONG_PTR>(look.fill));
    }
    SendMessageW(dlg, DM_SETDEFID, kNextId, 0);
    SendMessageW(GetDlgItem(dlg, kNextId), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SetFocus(GetDlgItem(dlg, kNextId));
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog(dlg);
        return FALSE;  // focus already set
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(g_background);
    case WM_LBUTTONDOWN:
        // No caption bar: the top band stands in for it.
        if (static_cast<short>(HIWORD(lParam)) <= 24) PostMessageW(dlg, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kNextId: {
            std::wstring text = L"Next pressed " + std::to_wstring(++g_nextCount);
            HWND first = GetDlgItem(dlg, kLabelId);  // the first child with that id
            SetWindowTextW(first, text.c_str());
            return TRUE;
        }
        case kCancelId:
            EndDialog(dlg, kCancelId);
            return TRUE;
        case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// An extended template like the wizard's own: popup, visible, border,
// DS_SETFONT | DS_FIXEDSYS, WS_EX_APPWINDOW; no controls.
std::vector<WORD> MakeTemplate()
{
    std::vector<WORD> t;
    auto dword = [&t](DWORD v) {
        t.push_back(LOWORD(v));
        t.push_back(HIWORD(v));
    };
    auto text = [&t](const wchar_t* s) {
        for (; *s; ++s) t.push_back(static_cast<WORD>(*s));
        t.push_back(0);
    };
    t.push_back(1);       // dlgVer
    t.push_back(0xFFFF);  // signature
    dword(0);             // helpID
    dword(WS_EX_APPWINDOW);
    dword(WS_POPUP | WS_VISIBLE | WS_BORDER | DS_SETFONT | DS_FIXEDSYS);
    t.push_back(0);  // no items
    t.push_back(0);
    t.push_back(0);
    t.push_back(231);
    t.push_back(112);
    t.push_back(0);  // menu
    t.push_back(0);  // class
    t.push_back(0);  // title
    t.push_back(8);  // point size
    t.push_back(FW_NORMAL);
    t.push_back(0x0100);  // italic 0, charset 1
    text(L"MS Shell Dlg");
    return t;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*cmdLine*/, int /*show*/)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = LabelProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kLabelClass;
    RegisterClassW(&wc);
    g_background = CreateSolidBrush(kBackground);
    std::vector<WORD> tmpl = MakeTemplate();
    INT_PTR result =
        DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(tmpl.data()), nullptr, DialogProc, 0);
    DeleteObject(g_background);
    return static_cast<int>(result);
}
