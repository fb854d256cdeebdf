#include "system/win32/resource_string_source.h"

#include "win/resource_bytes.h"

namespace {

struct LanguageSearch {
    LangId wanted;
    bool found;
};

BOOL CALLBACK NoteLanguage(HMODULE /*module*/, LPCWSTR /*type*/, LPCWSTR /*name*/, WORD language, LONG_PTR param)
{
    auto* search = reinterpret_cast<LanguageSearch*>(param);
    if (language == search->wanted) {
        search->found = true;
        return FALSE;  // stop: nothing more to learn
    }
    return TRUE;
}

}  // namespace

std::optional<ByteView> ResourceStringSource::FindBlock(std::uint16_t block, LangId lang) const
{
    const wchar_t* const type = RT_STRING;
    const wchar_t* const name = MAKEINTRESOURCEW(block);

    // FindResourceExW falls back to other languages (neutral, the UI
    // language, the first one found) and does not say which it took, so the
    // block's own list of languages decides.
    LanguageSearch search{lang, false};
    ::EnumResourceLanguagesW(m_module, type, name, &NoteLanguage, reinterpret_cast<LONG_PTR>(&search));
    if (!search.found) return std::nullopt;

    const win::ResourceBytes bytes = win::ReadResourceBytes(m_module, type, name, lang);
    if (!bytes.data) return std::nullopt;
    return ByteView{static_cast<const std::uint8_t*>(bytes.data), bytes.size};
}
