// Windows language numbers, held without the platform's own LANGID type.
#pragma once

#include <cstdint>

using LangId = std::uint16_t;

// The low 10 bits name the language, the high 6 bits the sublanguage.
constexpr unsigned PrimaryLanguage(LangId id) { return id & 0x3FFu; }
constexpr unsigned SubLanguage(LangId id) { return static_cast<unsigned>(id) >> 10; }
constexpr LangId MakeLangId(unsigned primary, unsigned sub)
{
    return static_cast<LangId>((sub << 10) | (primary & 0x3FFu));
}
