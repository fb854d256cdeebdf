// Owned non-GDI handles: modules, registry keys, kernel objects, cursors and
// icons. See owned.h for the ownership rules.
#pragma once

#include "win/owned.h"
#include "win/win32.h"

namespace win {

// A module we loaded ourselves; FreeLibrary when done.
using Module = Owned<NullableTraits<HMODULE, HandleKind::Module, ::FreeLibrary>>;
// An open registry key; RegCloseKey when done. Never holds a predefined root
// such as HKEY_CLASSES_ROOT.
using RegKey = Owned<NullableTraits<HKEY, HandleKind::RegKey, ::RegCloseKey>>;
// A cursor that is ours to destroy (a CopyIcon copy, not a shared system
// cursor from LoadCursor).
using Cursor = Owned<NullableTraits<HCURSOR, HandleKind::Cursor, ::DestroyCursor>>;
// An icon that is ours to destroy (CreateIconIndirect, CopyIcon, ...). Icons
// from LoadIcon are shared and must not be put here.
using Icon = Owned<NullableTraits<HICON, HandleKind::Icon, ::DestroyIcon>>;

struct KernelHandleTraits {
    using Handle = HANDLE;
    static constexpr HandleKind kKind = HandleKind::Kernel;
    static HANDLE EmptyValue() { return nullptr; }
    // CreateFile reports failure with INVALID_HANDLE_VALUE, most others with
    // null; neither is anything to close.
    static bool IsEmpty(HANDLE h) { return h == nullptr || h == INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
// A process, thread, event or file handle; CloseHandle when done.
using KernelHandle = Owned<KernelHandleTraits>;

// LoadLibraryW(path); empty when the module cannot be loaded.
Module LoadModule(const wchar_t* path);
// LoadLibraryExW(path, LOAD_LIBRARY_AS_DATAFILE): for reading resources only.
Module LoadModuleAsData(const wchar_t* path);
// A private copy of a cursor (CopyIcon), valid after the module that holds
// the original is released; empty if cursor is null or the copy fails.
Cursor DuplicateCursor(HCURSOR cursor);

}  // namespace win
