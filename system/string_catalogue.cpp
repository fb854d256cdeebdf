#include "system/string_catalogue.h"

namespace {

constexpr unsigned kEntriesPerBlock = 16;

std::uint16_t ReadUnit(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::optional<ByteView> FindBlockOrNeutral(const StringBlockSource& source, std::uint16_t block, LangId lang)
{
    if (auto bytes = source.FindBlock(block, lang)) return bytes;
    const LangId neutral = MakeLangId(PrimaryLanguage(lang), 0);
    if (neutral == lang) return std::nullopt;
    return source.FindBlock(block, neutral);
}

}  // namespace

bool LoadString(std::wstring& dest, const StringBlockSource& source, StringId id, LangId lang)
{
    // Resource names are 16-bit, so the block number wraps like the name does.
    const auto block = static_cast<std::uint16_t>(id / kEntriesPerBlock + 1);
    const unsigned index = id % kEntriesPerBlock;

    const std::optional<ByteView> bytes = FindBlockOrNeutral(source, block, lang);
    if (!bytes || bytes->data == nullptr) return false;

    const std::uint8_t* data = bytes->data;
    const std::size_t size = bytes->size;
    std::size_t pos = 0;
    for (unsigned entry = 0;; ++entry) {
        if (size - pos < 2)  // pos never passes size: each step is checked below
            return false;
        const std::size_t count = ReadUnit(data + pos);
        const std::size_t entryEnd = pos + 2 + 2 * count;
        if (entry == index) {
            // An entry that claims more text than the block holds is damage, not text.
            if (count == 0 || entryEnd > size) return false;
            std::wstring text(count, L'\0');
            for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<wchar_t>(ReadUnit(data + pos + 2 + 2 * i));
            dest.swap(text);
            return true;
        }
        if (entryEnd >= size) return false;
        pos = entryEnd;
    }
}
