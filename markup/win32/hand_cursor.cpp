#include "markup/win32/hand_cursor.h"

#include "win/resource_bytes.h"
#include "win/system_path.h"

#include <string>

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
win::Cursor CursorFromResourceBytes(HMODULE module)
{
    const win::ResourceBytes directory =
        win::ReadResourceBytes(module, MAKEINTRESOURCEW(kResourceTypeGroupCursor), MAKEINTRESOURCEW(kHandCursorId));
    if (!directory.data) return win::Cursor();
    auto* directoryBytes = static_cast<BYTE*>(const_cast<void*>(directory.data));
    const int imageId = ::LookupIconIdFromDirectoryEx(directoryBytes, FALSE, 0, 0, LR_DEFAULTCOLOR);
    if (imageId <= 0) return win::Cursor();
    const win::ResourceBytes image =
        win::ReadResourceBytes(module, MAKEINTRESOURCEW(kResourceTypeCursor), MAKEINTRESOURCEW(imageId));
    if (!image.data || image.size == 0) return win::Cursor();
    auto* bits = static_cast<BYTE*>(const_cast<void*>(image.data));
    HICON cursor = ::CreateIconFromResourceEx(bits, image.size, FALSE, kIconResourceVersion, 0, 0, LR_DEFAULTCOLOR);
    return win::Cursor(reinterpret_cast<HCURSOR>(cursor));
}

}  // namespace

win::Cursor LoadHandCursor()
{
    const std::wstring path = win::WindowsPath(L"winhlp32.exe");
    if (path.empty()) return win::Cursor();

    // Only its resources are wanted: loaded by its full path as a data file,
    // no code of it runs.
    win::Module module = win::LoadModuleAsData(path.c_str());
    if (!module) return win::Cursor();

    // LoadCursorW gives a shared cursor that dies with the module; the copy
    // stays valid after the module is released below.
    if (HCURSOR shared = ::LoadCursorW(module.get(), MAKEINTRESOURCEW(kHandCursorId))) {
        if (win::Cursor copy = win::DuplicateCursor(shared)) return copy;
    }
    return CursorFromResourceBytes(module.get());
}

}  // namespace markup_win32
