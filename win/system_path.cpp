#include "win/system_path.h"

#include "win/win32.h"

namespace win {

std::wstring SystemPath(const wchar_t* file) {
  wchar_t directory[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryW(directory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  return std::wstring(directory, length) + L"\\" + file;
}

}  // namespace win
