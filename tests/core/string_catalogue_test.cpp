/*
 * Tests LoadString against a fake StringBlockSource that serves hand-built string-table blocks,
 * keyed by block number and language, and records every lookup. MakeBlock lays out sixteen
 * entries, each a 16-bit little-endian length followed by that many UTF-16 units, so rows can fix
 * exact bytes, including truncated or damaged ones. The tests cover which id lands in which block
 * and entry, the exact-then-neutral language fallback, an untouched destination on any failure,
 * and bounds on malformed blocks.
 */
#include "system/string_catalogue.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, so AppendUnit(out, 0x0141) appends 0x41 then 0x01; values above 0xFFFF lose
// their top bits in the second cast.
void AppendUnit(Bytes& out, unsigned unit)
{
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// A block of 16 entries; texts are given by entry index, the rest are empty.
Bytes MakeBlock(const std::map<unsigned, std::u16string>& texts)
{
    Bytes out;
    for (unsigned entry = 0; entry < 16; ++entry) {
        auto it = texts.find(entry);
        // Entries missing from the map still take a two-byte zero count, which keeps later entries
        // at their own index.
        const std::u16string text = it == texts.end() ? u"" : it->second;
        AppendUnit(out, static_cast<unsigned>(text.size()));
        for (char16_t unit : text) AppendUnit(out, unit);
    }
    return out;
}

class FakeBlocks : public StringBlockSource {
public:
    // The fake owns one byte vector per block and language pair, and FindBlock's ByteView points
    // into it.
    void Add(std::uint16_t block, LangId lang, Bytes bytes) { m_blocks[{block, lang}] = std::move(bytes); }

    // Every lookup is logged, hit or miss, so tests can check which languages were asked for and
    // in what order.
    std::optional<ByteView> FindBlock(std::uint16_t block, LangId lang) const override
    {
        m_asked.push_back({block, lang});
        auto it = m_blocks.find({block, lang});
        if (it == m_blocks.end()) return std::nullopt;
        return ByteView{it->second.data(), it->second.size()};
    }

    // Mutable because FindBlock is const but must still record each question.
    mutable std::vector<std::pair<std::uint16_t, LangId>> m_asked;

private:
    std::map<std::pair<std::uint16_t, LangId>, Bytes> m_blocks;
};

constexpr const wchar_t* kBefore = L"before";

// Ids 128..143 live in block 9, 208..223 in block 14.
class LoadStringTest : public ::testing::Test {
protected:
    // Block 9 exists in English, neutral Dutch, French and neutral French, but not in Dutch 0x0413
    // or any other French sublanguage; the fallback rows rely on those gaps.
    LoadStringTest()
    {
        m_blocks.Add(9, 0x0409, MakeBlock({{8, u"English"}, {9, u"line\nbreak"}}));
        m_blocks.Add(14, 0x0409, MakeBlock({{0, u"Finish"}, {15, u"last"}}));
        m_blocks.Add(9, 0x0013, MakeBlock({{8, u"Dutch"}}));
        m_blocks.Add(9, 0x040C, MakeBlock({{8, u"French"}}));
        m_blocks.Add(9, 0x000C, MakeBlock({{8, u"French neutral"}}));
    }

    FakeBlocks m_blocks;
};

TEST_F(LoadStringTest, LoadsEntriesOfExactLanguage)
{
    struct Row {
        const char* name;
        StringId id;
        LangId lang;
        const wchar_t* text;
    };
    // Id 136 is block 136/16+1 = 9, entry 136%16 = 8; 208 is block 14 entry 0, and 223 is block 14
    // entry 15. 0x0C0C has no table and falls to 0x000C, not to 0x040C, although that shares its
    // primary language.
    const Row rows[] = {
        {"AfterEmptyEntries", 136, 0x0409, L"English"},
        {"KeepsLineFeed", 137, 0x0409, L"line\nbreak"},
        {"FirstEntryOfBlock", 208, 0x0409, L"Finish"},
        {"LastEntryOfBlock", 223, 0x0409, L"last"},
        {"NeutralWhenNoExactTable", 136, 0x0413, L"Dutch"},
        {"NeutralItself", 136, 0x0013, L"Dutch"},
        {"ExactBeforeNeutral", 136, 0x040C, L"French"},
        {"OtherSublanguageGoesToNeutralNotSibling", 136, 0x0C0C, L"French neutral"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::wstring text = kBefore;
        EXPECT_TRUE(LoadString(text, m_blocks, row.id, row.lang));
        EXPECT_EQ(text, row.text);
        // Captions and titles reach the system as C strings: the text must
        // end there as well, not run on into the next entry.
        EXPECT_EQ(std::wcslen(text.c_str()), text.size());
    }
}

TEST_F(LoadStringTest, FailuresLeaveDestinationUnchanged)
{
    struct Row {
        const char* name;
        StringId id;
        LangId lang;
    };
    // 138 is entry 10 of block 9, whose count is zero. 180 names block 12 and 224 block 15, and
    // neither was added. 0x0807 falls to 0x0007, which is also absent.
    const Row rows[] = {
        {"EmptyEntry", 138, 0x0409},
        {"MissingBlock", 180, 0x0409},
        {"BlockAboveCatalogue", 224, 0x0409},
        {"NoExactNorNeutralTable", 136, 0x041A},
        {"NeutralTableLacksEntry", 137, 0x0413},
        // The neutral table is the last resort; English is never tried.
        {"NoFallbackToEnglish", 136, 0x0807},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::wstring text = kBefore;
        EXPECT_FALSE(LoadString(text, m_blocks, row.id, row.lang));
        EXPECT_EQ(text, kBefore);
    }
}

TEST_F(LoadStringTest, AsksExactLanguageThenNeutralOnly)
{
    std::wstring text;
    LoadString(text, m_blocks, 136, 0x0413);
    // Dutch 0x0413 has no block 9, so the loader asks for it, then for its neutral 0x0013, and
    // stops.
    const std::vector<std::pair<std::uint16_t, LangId>> expected = {{9, 0x0413}, {9, 0x0013}};
    EXPECT_EQ(m_blocks.m_asked, expected);

    m_blocks.m_asked.clear();
    LoadString(text, m_blocks, 136, 0x0019);  // already neutral: one question is enough
    EXPECT_EQ(m_blocks.m_asked.size(), 1u);
}

TEST(LoadStringBlockNumberTest, WrapsToSixteenBits)
{
    // Resource names are 16-bit: id 0x100000 + 136 names block 9 again.
    FakeBlocks blocks;
    blocks.Add(9, 0x0409, MakeBlock({{8, u"English"}}));
    std::wstring text;
    // (0x100000 + 136) / 16 + 1 is 0x10009, which is 9 when cut to 16 bits; the entry is still 8.
    EXPECT_TRUE(LoadString(text, blocks, 0x100000u + 136u, 0x0409));
    EXPECT_EQ(text, L"English");
    EXPECT_EQ(blocks.m_asked.front().first, 9);
}

TEST(LoadStringDamagedBlockTest, NeverReadsPastTheBlock)
{
    struct Row {
        const char* name;
        Bytes block;
        unsigned entry;
    };
    Bytes claimsTooMuch;
    AppendUnit(claimsTooMuch, 5);
    AppendUnit(claimsTooMuch, 'a');
    Bytes skipsPastEnd;
    AppendUnit(skipsPastEnd, 40);  // entry 0 says 40 units, the block ends first
    AppendUnit(skipsPastEnd, 'a');
    Bytes endsAtEntry;  // entry 0 fills the block exactly; entry 1 has no count
    AppendUnit(endsAtEntry, 1);
    AppendUnit(endsAtEntry, 'a');
    Bytes halfCount = endsAtEntry;  // one stray byte where entry 1's count should be
    halfCount.push_back(3);

    // Each id below reaches block 1, as entry 0, 1 or 15. claimsTooMuch holds one unit where five
    // are promised. skipsPastEnd would jump 40 units beyond its 4 bytes to find entry 1. halfCount
    // leaves one byte where a two-byte count belongs. Each must fail rather than read on.
    const Row rows[] = {
        {"EmptyBlock", {}, 0},
        {"OneByteBlock", {1}, 0},
        {"TextLongerThanBlock", claimsTooMuch, 0},
        {"SkipPassesEnd", skipsPastEnd, 1},
        {"WalkReachesEnd", endsAtEntry, 1},
        {"HalfACount", halfCount, 1},
        {"TruncatedBeforeLaterEntry", endsAtEntry, 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeBlocks blocks;
        blocks.Add(1, 0x0409, row.block);
        std::wstring text = kBefore;
        EXPECT_FALSE(LoadString(text, blocks, row.entry, 0x0409));
        EXPECT_EQ(text, kBefore);
    }

    // The same damaged blocks still give what lies inside them.
    FakeBlocks blocks;
    blocks.Add(1, 0x0409, endsAtEntry);
    std::wstring text;
    EXPECT_TRUE(LoadString(text, blocks, 0, 0x0409));
    EXPECT_EQ(text, L"a");
}

TEST(LoadStringUnitsTest, KeepsOneUtf16UnitPerCharacter)
{
    FakeBlocks blocks;
    blocks.Add(1, 0x0411, MakeBlock({{3, u"\u6B21\U0001F600\u00AE"}}));
    std::wstring text;
    ASSERT_TRUE(LoadString(text, blocks, 3, 0x0411));
    // U+1F600 is stored as the surrogate pair 0xD83D 0xDE00; the loader must copy both units as
    // they are rather than combine them, so the text has four units.
    const std::wstring expected = {wchar_t{0x6B21}, wchar_t{0xD83D}, wchar_t{0xDE00}, wchar_t{0x00AE}};
    EXPECT_EQ(text, expected);
}

}  // namespace
