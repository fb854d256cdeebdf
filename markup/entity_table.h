// Character entities of the markup and their two-unit encoded form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Encoded markup writes an entity as ENTITY_MARK followed by its code.
constexpr wchar_t ENTITY_MARK = 0x0001;

struct EntityEntry {
    const wchar_t* pszEntity;  // as written, "&amp;"; null ends the table
    std::uint16_t nCode;       // position in the table plus 2
    std::uint16_t chChar;      // the character it stands for
};

// 24 entries and the terminating entry with no name.
extern const EntityEntry EntityTable[25];

// Replaces every entity name (case-sensitive, left to right) by its code.
std::wstring EncodeEntities(std::wstring_view text);

// The character an entity code stands for; a blank for any other code.
wchar_t EntityCharForCode(wchar_t code);

// A run as it is measured as one line: every code pair becomes its
// character; a mark at the very end becomes a blank.
std::wstring DecodeEntities(std::wstring_view run);
