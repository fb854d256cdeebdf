#include "markup/win32/win32_link_platform.h"

#include "win/handles.h"
#include "win/shell.h"

#include <climits>
#include <utility>
#include <vector>

namespace markup_win32 {

Win32LinkPlatform::Win32LinkPlatform(const win::Window& window,
                                     std::function<LRESULT()> defaultProcessing)
    : window_(window), defaultProcessing_(std::move(defaultProcessing)) {}

PixelPoint Win32LinkPlatform::GetCursorPos() {
  POINT pt = {};
  ::GetCursorPos(&pt);
  return PixelPoint{pt.x, pt.y};
}

PixelRect Win32LinkPlatform::ClientToScreen(const PixelRect& rect) {
  POINT topLeft = {rect.left, rect.top};
  POINT bottomRight = {rect.right, rect.bottom};
  ::ClientToScreen(window_.hwnd(), &topLeft);
  ::ClientToScreen(window_.hwnd(), &bottomRight);
  PixelRect out{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  // A mirrored window maps its left edge to the right on the screen.
  if (::GetWindowLongPtrW(window_.hwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) std::swap(out.left, out.right);
  return out;
}

bool Win32LinkPlatform::IsWindowVisible() { return window_.IsWindowVisible(); }

CursorHandle Win32LinkPlatform::SetCursor(CursorHandle cursor) {
  return reinterpret_cast<CursorHandle>(::SetCursor(reinterpret_cast<HCURSOR>(cursor)));
}

std::intptr_t Win32LinkPlatform::DefaultProcessing() {
  return defaultProcessing_ ? defaultProcessing_() : 0;
}

std::intptr_t Win32LinkPlatform::ShellOpen(const std::wstring& target, int show) {
  return reinterpret_cast<std::intptr_t>(
      win::ShellExecuteAtRunTime(nullptr, L"open", target.c_str(), nullptr, nullptr, show));
}

long Win32LinkPlatform::ReadKeyDefaultValue(const std::wstring& subkey, std::wstring& out) {
  out.clear();
  HKEY opened = nullptr;
  const LONG openError = ::RegOpenKeyExW(HKEY_CLASSES_ROOT, subkey.c_str(), 0, KEY_QUERY_VALUE, &opened);
  if (openError != ERROR_SUCCESS) return openError;
  win::RegKey key(opened);
  wchar_t value[260] = {};
  LONG size = sizeof(value);
  const LONG readError = ::RegQueryValueW(key.get(), nullptr, value, &size);
  if (readError != ERROR_SUCCESS) return readError;
  // A value stored without its terminator fills the buffer to the end.
  value[259] = L'\0';
  out = value;
  return 0;
}

unsigned Win32LinkPlatform::WinExecAnsi(const std::wstring& commandLine, int show) {
  if (commandLine.size() >= static_cast<size_t>(INT_MAX)) return 0;
  const int units = static_cast<int>(commandLine.size()) + 1;  // with the terminator
  const int bytes = ::WideCharToMultiByte(CP_THREAD_ACP, 0, commandLine.c_str(), units, nullptr, 0,
                                          nullptr, nullptr);
  if (bytes <= 0) return 0;
  std::vector<char> ansi(static_cast<size_t>(bytes));
  if (::WideCharToMultiByte(CP_THREAD_ACP, 0, commandLine.c_str(), units, ansi.data(), bytes,
                            nullptr, nullptr) <= 0)
    return 0;
  return ::WinExec(ansi.data(), static_cast<UINT>(show));
}

bool Win32LinkPlatform::IsWindow(WindowHandle window) {
  return window && ::IsWindow(reinterpret_cast<HWND>(window));
}

std::intptr_t Win32LinkPlatform::SendMessage(WindowHandle window, std::uint32_t message,
                                             std::uintptr_t wParam, std::intptr_t lParam) {
  return ::SendMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam);
}

}  // namespace markup_win32
