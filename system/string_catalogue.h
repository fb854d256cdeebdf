// Loading a text of the string catalogue by id and language.
//
// The catalogue is kept as string-table blocks: the block numbered id / 16 + 1
// holds ids in 16 entries, each a 16-bit little-endian count followed by that
// many UTF-16LE code units. Each block exists once per language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "system/lang_id.h"

using StringId = unsigned;

struct ByteView {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// Where the blocks come from: the program's resources on Windows, a compiled
// resource file in tests.
class StringBlockSource {
public:
    virtual ~StringBlockSource() = default;

    // The bytes of block `block` in exactly the language `lang`, with no
    // fallback of any kind; nothing when that block has no such language.
    virtual std::optional<ByteView> FindBlock(std::uint16_t block, LangId lang) const = 0;
};

// Replaces dest with text `id` in `lang`. When `lang` has no table of its
// own, the table of its primary language with the neutral sublanguage is
// used. A missing block, language or entry, an empty entry or a damaged
// block fails and leaves dest unchanged.
bool LoadString(std::wstring& dest, const StringBlockSource& source, StringId id, LangId lang);
