/*
 * Finds, loads and locks a module's resource and gives its address and size, or an empty
 * ResourceBytes as soon as any step fails.
 */
#include "win/resource_bytes.h"

namespace win {

ResourceBytes ReadResourceBytes(HMODULE module, const wchar_t* type, const wchar_t* name, WORD language)
{
    HRSRC info = ::FindResourceExW(module, type, name, language);
    if (!info) return ResourceBytes();
    HGLOBAL loaded = ::LoadResource(module, info);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) return ResourceBytes();
    return ResourceBytes{data, ::SizeofResource(module, info)};
}

}  // namespace win
