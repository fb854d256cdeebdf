// LinkPlatform over Win32 for one control window: cursor, shell, the
// registry's ".htm" browser, WinExec and messages.
#pragma once

#include "markup/link_platform.h"
#include "win/window.h"

#include <functional>

namespace markup_win32 {

class Win32LinkPlatform : public LinkPlatform {
 public:
  // window must outlive the platform; defaultProcessing gives the message
  // being handled its default processing.
  Win32LinkPlatform(const win::Window& window, std::function<LRESULT()> defaultProcessing);

  PixelPoint GetCursorPos() override;
  PixelRect ClientToScreen(const PixelRect& rect) override;
  bool IsWindowVisible() override;
  CursorHandle SetCursor(CursorHandle cursor) override;
  std::intptr_t DefaultProcessing() override;

  std::intptr_t ShellOpen(const std::wstring& target, int show) override;
  long ReadKeyDefaultValue(const std::wstring& subkey, std::wstring& out) override;
  unsigned WinExecAnsi(const std::wstring& commandLine, int show) override;

  bool IsWindow(WindowHandle window) override;
  std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) override;

 private:
  const win::Window& window_;
  std::function<LRESULT()> defaultProcessing_;
};

}  // namespace markup_win32
