#include "tests/resources/res_file.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

void U16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void U32(Bytes& out, std::uint32_t value)
{
    U16(out, value & 0xFFFF);
    U16(out, value >> 16);
}

// One entry with a numbered type and a string name, and its 3 data bytes.
Bytes EntryWithStringName()
{
    Bytes header;
    U16(header, 0xFFFF);
    U16(header, 6);
    for (char16_t c : u"AB")  // includes the terminating zero
        U16(header, c);
    while (header.size() % 4) header.push_back(0);
    U32(header, 0);       // data version
    U16(header, 0x1030);  // memory flags
    U16(header, 0x0413);  // language
    U32(header, 0);       // version
    U32(header, 0);       // characteristics

    Bytes out;
    U32(out, 3);
    U32(out, static_cast<std::uint32_t>(header.size() + 8));
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), {'x', 'y', 'z', 0});  // data and padding
    return out;
}

// The empty entry windres writes first, followed by the entry above.
Bytes TwoEntries()
{
    Bytes out;
    U32(out, 0);
    U32(out, 32);
    U16(out, 0xFFFF);
    U16(out, 0);
    U16(out, 0xFFFF);
    U16(out, 0);
    out.resize(32, 0);
    const Bytes second = EntryWithStringName();
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

TEST(ResFileTest, ReadsNumberedAndNamedEntries)
{
    const Bytes file = TwoEntries();
    std::vector<ResEntry> entries;
    ASSERT_TRUE(ParseResFile(file, entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].data.size, 0u);
    EXPECT_TRUE(entries[1].type.isNumber);
    EXPECT_EQ(entries[1].type.number, 6);
    EXPECT_FALSE(entries[1].name.isNumber);
    EXPECT_EQ(entries[1].name.text, u"AB");
    EXPECT_EQ(entries[1].language, 0x0413);
    ASSERT_EQ(entries[1].data.size, 3u);
    EXPECT_EQ(entries[1].data.data[2], 'z');
}

TEST(ResFileTest, EveryTruncationIsRejected)
{
    // The last entry's padding is optional, and a cut right after the first
    // entry leaves a whole file; any other cut must fail cleanly.
    const Bytes file = TwoEntries();
    for (std::size_t size = 1; size < file.size() - 1; ++size) {
        if (size == 32) continue;
        SCOPED_TRACE(size);
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        std::vector<ResEntry> entries;
        EXPECT_FALSE(ParseResFile(cut, entries));
    }
}

TEST(ResFileTest, RejectsSizesThatDoNotFit)
{
    struct Row {
        const char* name;
        std::size_t offset;  // of a 32-bit field in the second entry
        std::uint32_t value;
    };
    const Row rows[] = {
        {"DataBeyondFile", 0, 1000},      {"DataSizeHuge", 0, 0xFFFFFFFFu}, {"HeaderBeyondFile", 4, 1000},
        {"HeaderTooSmallForSizes", 4, 4}, {"HeaderEndsInsideName", 4, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes file = TwoEntries();
        Bytes field;
        U32(field, row.value);
        std::copy(field.begin(), field.end(), file.begin() + 32 + static_cast<std::ptrdiff_t>(row.offset));
        std::vector<ResEntry> entries;
        EXPECT_FALSE(ParseResFile(file, entries));
    }
}

}  // namespace
