/*
 * Turns a .res buffer into entries whose data views point into that same buffer, and serves
 * string-table blocks from them. ParseResFile walks the entries one after another. A Reader over
 * the rest of the file reads the two sizes. A second Reader, bounded at the header's end, reads
 * the type, name, padding and fixed fields, so a name can never run past its header.
 */
#include "tests/resources/res_file.h"

#include <cstdio>

namespace {

class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end)
        : m_bytes(bytes), m_pos(begin), m_end(end)
    {}

    std::size_t pos() const { return m_pos; }

    bool Skip(std::size_t count)
    {
        // Written as a difference, not m_pos + count, so it cannot overflow while m_pos stays at
        // or below m_end.
        if (m_end - m_pos < count) return false;
        m_pos += count;
        return true;
    }

    bool U16(std::uint16_t& value)
    {
        if (m_end - m_pos < 2) return false;
        value = static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }

    bool U32(std::uint32_t& value)
    {
        std::uint16_t low = 0, high = 0;
        // All four bytes are checked first, so neither U16 call can fail and their results need no
        // check.
        if (m_end - m_pos < 4) return false;
        U16(low);
        U16(high);
        value = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }

    bool Id(ResId& id)
    {
        std::uint16_t unit = 0;
        if (!U16(unit)) return false;
        if (unit == 0xFFFF) {
            id.isNumber = true;
            return U16(id.number);
        }
        id.isNumber = false;
        id.text.clear();
        while (unit != 0) {
            id.text.push_back(static_cast<char16_t>(unit));
            if (!U16(unit)) return false;  // the string runs out of the header
        }
        return true;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_pos;
    std::size_t m_end;
};

std::size_t AlignUp4(std::size_t offset)
{
    // For example, 13 becomes 16, and 16 stays 16.
    return (offset + 3) & ~static_cast<std::size_t>(3);
}

}  // namespace

bool ParseResFile(const std::vector<std::uint8_t>& file, std::vector<ResEntry>& entries)
{
    entries.clear();
    std::size_t pos = 0;
    while (pos < file.size()) {
        Reader sizes(file, pos, file.size());
        std::uint32_t dataSize = 0, headerSize = 0;
        // A header smaller than 8 bytes cannot hold the two size fields it counts.
        if (!sizes.U32(dataSize) || !sizes.U32(headerSize) || headerSize < 8) return false;
        const std::size_t remaining = file.size() - pos;
        // Compared against what remains, so no sum can overflow: a dataSize of 0xFFFFFFFF fails
        // here.
        if (headerSize > remaining || dataSize > remaining - headerSize) return false;

        const std::size_t headerEnd = pos + headerSize;
        Reader header(file, sizes.pos(), headerEnd);
        ResEntry entry;
        if (!header.Id(entry.type) || !header.Id(entry.name)) return false;
        std::uint16_t memoryFlags = 0;
        // The alignment counts from the file's start, since pos begins at 0 and every entry starts
        // aligned. The fields after it are the data version, the memory flags (read but not kept),
        // the language, and then version and characteristics.
        if (!header.Skip(AlignUp4(header.pos()) - header.pos()) || !header.Skip(4) || !header.U16(memoryFlags) ||
            !header.U16(entry.language) || !header.Skip(8))
            return false;

        entry.data = ByteView{file.data() + headerEnd, dataSize};
        entries.push_back(entry);
        // A last entry without padding aligns past the end, which ends the loop.
        pos = AlignUp4(headerEnd + dataSize);
    }
    return true;
}

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::uint8_t chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 at both end of file and error, so ferror tells them apart.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

std::optional<ByteView> ResStringBlocks::FindBlock(std::uint16_t block, LangId lang) const
{
    for (const ResEntry& entry : m_entries) {
        // Only a numbered string type, a numbered name and an exact language match; the first such
        // entry wins.
        if (entry.type.isNumber && entry.type.number == kResourceTypeString && entry.name.isNumber &&
            entry.name.number == block && entry.language == lang)
            return entry.data;
    }
    return std::nullopt;
}
