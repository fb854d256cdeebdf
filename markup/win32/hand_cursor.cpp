#include "markup/win32/hand_cursor.h"

#include <cwchar>

namespace markup_win32 {

namespace {

constexpr WORD kHandCursorId = 106;  // the hand in winhlp32.exe's resources

// Resource types by number: the RT_ names are narrow or wide with UNICODE,
// and FindResourceW wants them wide either way.
constexpr WORD kResourceTypeCursor = 1;        // RT_CURSOR: one image
constexpr WORD kResourceTypeGroupCursor = 12;  // RT_GROUP_CURSOR: the directory of images

// The format version CreateIconFromResourceEx expects of every icon and
// cursor image since Windows 3.0.
constexpr DWORD kIconResourceVersion = 0x00030000;

// Builds the cursor from the resource bytes. This works for a module loaded
// as a data file on every system, where LoadCursorW on such a module may
// not. The cursor made here is not shared: it is ours to destroy.
win::Cursor CursorFromResourceBytes(HMODULE module) {
  HRSRC group = ::FindResourceW(module, MAKEINTRESOURCEW(kHandCursorId),
                                MAKEINTRESOURCEW(kResourceTypeGroupCursor));
  if (!group) return win::Cursor();
  HGLOBAL groupData = ::LoadResource(module, group);
  auto* directory = static_cast<BYTE*>(groupData ? ::LockResource(groupData) : nullptr);
  if (!directory) return win::Cursor();
  const int imageId = ::LookupIconIdFromDirectoryEx(directory, FALSE, 0, 0, LR_DEFAULTCOLOR);
  if (imageId <= 0) return win::Cursor();
  HRSRC image = ::FindResourceW(module, MAKEINTRESOURCEW(imageId), MAKEINTRESOURCEW(kResourceTypeCursor));
  if (!image) return win::Cursor();
  HGLOBAL imageData = ::LoadResource(module, image);
  auto* bits = static_cast<BYTE*>(imageData ? ::LockResource(imageData) : nullptr);
  const DWORD size = ::SizeofResource(module, image);
  if (!bits || size == 0) return win::Cursor();
  HICON cursor = ::CreateIconFromResourceEx(bits, size, FALSE, kIconResourceVersion, 0, 0, LR_DEFAULTCOLOR);
  return win::Cursor(reinterpret_cast<HCURSOR>(cursor));
}

}  // namespace

win::Cursor LoadHandCursor() {
  wchar_t path[MAX_PATH] = {};
  const UINT length = ::GetWindowsDirectoryW(path, MAX_PATH);
  static const wchar_t kFile[] = L"\\winhlp32.exe";
  if (length == 0 || length + std::wcslen(kFile) >= MAX_PATH) return win::Cursor();
  std::wcscat(path, kFile);

  // Only its resources are wanted: loaded by its full path as a data file,
  // no code of it runs.
  win::Module module = win::LoadModuleAsData(path);
  if (!module) return win::Cursor();

  // LoadCursorW gives a shared cursor that dies with the module; the copy
  // stays valid after the module is released below.
  if (HCURSOR shared = ::LoadCursorW(module.get(), MAKEINTRESOURCEW(kHandCursorId))) {
    if (win::Cursor copy = win::DuplicateCursor(shared)) return copy;
  }
  return CursorFromResourceBytes(module.get());
}

}  // namespace markup_win32
