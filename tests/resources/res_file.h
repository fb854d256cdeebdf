// A reader for the compiled resource files (.res) that windres writes, so
// that tests can look at the very string tables that ship.
//
// A .res file is a list of entries, each on a 4-byte boundary: data size and
// header size (32-bit), type and name (0xFFFF and a 16-bit number, or a
// zero-terminated UTF-16 string), padding to 4 bytes, data version (32-bit),
// memory flags and language (16-bit each), version and characteristics
// (32-bit each), then the data. Every field is read with bounds checks: the
// file is input, not something to trust.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/string_catalogue.h"

// A resource type or name: a number, or a string when isNumber is false.
struct ResId {
    bool isNumber = true;
    std::uint16_t number = 0;
    std::u16string text;
};

struct ResEntry {
    ResId type;
    ResId name;
    LangId language = 0;
    ByteView data;  // points into the buffer given to ParseResFile
};

// Reads every entry. False when the file is damaged anywhere; entries then
// holds the entries before the damage. The buffer must outlive the entries.
bool ParseResFile(const std::vector<std::uint8_t>& file, std::vector<ResEntry>& entries);

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes);

constexpr std::uint16_t kResourceTypeString = 6;

// The string-table blocks of a parsed file, each in its own language only.
class ResStringBlocks : public StringBlockSource {
public:
    explicit ResStringBlocks(const std::vector<ResEntry>& entries) : m_entries(entries) {}
    std::optional<ByteView> FindBlock(std::uint16_t block, LangId lang) const override;

private:
    const std::vector<ResEntry>& m_entries;
};
