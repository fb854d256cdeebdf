/*
 * Checks how CNamedColors turns a text into a colour: HTML names, "#RRGGBB" hex, comma-separated
 * decimal triples and system colour names, plus the shape of the name table they are looked up in.
 * Most cases are driven from one table of text and expected value, each parsed by a fresh object.
 * System names resolve through a colour source that a fixture installs before each test and
 * removes after it, so the other tests run with no source at all.
 */
#include "markup/color_table.h"
#include "markup/named_colors.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

// Packs red into the low byte, green into the next and blue into the third; for example Rgb(0,
// 174, 239) is 0xEFAE00.
constexpr ColorValue Rgb(unsigned r, unsigned g, unsigned b)
{
    return r | (g << 8) | (b << 16);
}

// System colours in tests: index i resolves to 0x00100000 + i, so a test can
// see which index was asked for and that the answer is read at GetRGB time.
ColorValue g_sysBase = 0x100000;
ColorValue FakeSysColor(int index)
{
    return g_sysBase + static_cast<ColorValue>(index);
}

struct SysColorFixture : ::testing::Test {
    // Resetting the base here means a test that moved it cannot leak its value into the next test.
    void SetUp() override
    {
        SetSysColorSource(FakeSysColor);
        g_sysBase = 0x100000;
    }
    void TearDown() override { SetSysColorSource(nullptr); }
};

struct ColorCase {
    const char* name;
    const wchar_t* text;
    ColorValue expected;
};

// An expected value of 0 covers both black and any text that is not read as a colour. In "#12,345"
// the decimal reading is taken: "#12" gives 0 for red, and 345 wraps to 89 for green.
const ColorCase kCases[] = {
    {"name lower case", L"red", Rgb(255, 0, 0)},
    {"name upper case", L"RED", Rgb(255, 0, 0)},
    {"name mixed case", L"Red", Rgb(255, 0, 0)},
    {"every letter folds, Z too", L"AZURE", Rgb(240, 255, 255)},
    {"name with trailing blank is no name", L"Red ", 0},
    {"name with leading blank is no name", L" Red", 0},
    {"gray spelled with a", L"Gray", Rgb(128, 128, 128)},
    {"grey spelled with e is missing", L"Grey", 0},
    {"lightgrey spelled with e", L"LightGrey", Rgb(211, 211, 211)},
    {"lightgray spelled with a is missing", L"LightGray", 0},
    {"aqua", L"Aqua", Rgb(0, 255, 255)},
    {"cyan equals aqua", L"cyan", Rgb(0, 255, 255)},
    {"fuchsia", L"fuchsia", Rgb(255, 0, 255)},
    {"magenta equals fuchsia", L"MAGENTA", Rgb(255, 0, 255)},
    {"first html name", L"aliceblue", Rgb(240, 248, 255)},
    {"last html name", L"YellowGreen", Rgb(154, 205, 50)},
    {"unknown name", L"notacolour", 0},
    {"non-ascii letters are not folded", L"R\u00C9D", 0},
    {"empty text", L"", 0},
    {"hex upper", L"#FF8000", Rgb(255, 128, 0)},
    {"hex lower", L"#ff8000", Rgb(255, 128, 0)},
    {"hex accent colour", L"#00AEEF", Rgb(0, 174, 239)},
    {"hex six characters", L"#FF800", 0},
    {"hex eight characters", L"#FF80000", 0},
    {"hex digits without # are a name", L"FF8000", 0},
    {"hex bad pair reads as zero", L"#GG8000", Rgb(0, 128, 0)},
    {"hex pair stops at first non-digit", L"#F.8000", Rgb(15, 128, 0)},
    {"hex pair with minus negates", L"#-18000", Rgb(255, 128, 0)},
    {"hex pair with leading blank", L"# F8000", Rgb(15, 128, 0)},
    {"seven characters with # not first", L"abcdef#", 0},
    {"seven characters with # last but one", L"abcde#1", 0},
    {"decimal triple", L"255,128,0", Rgb(255, 128, 0)},
    {"decimal pair, blue missing", L"255,128", Rgb(255, 128, 0)},
    {"decimal with blanks", L"10, 20, 30", Rgb(10, 20, 30)},
    {"decimal 256 wraps to 0", L"256,0,0", 0},
    {"decimal -1 is 255", L"-1,0,0", Rgb(255, 0, 0)},
    {"decimal overflow saturates", L"99999999999,0,0", Rgb(255, 0, 0)},
    // 2^64 + 1: read past 64 bits it would come out as 1.
    {"decimal of 20 digits saturates", L"18446744073709551617,0,0", Rgb(255, 0, 0)},
    {"decimal underflow saturates", L"0,-99999999999,0", Rgb(0, 0, 0)},
    {"decimal wins over hex", L"#12,345", Rgb(0, 89, 0)},
    {"decimal extra commas ignored", L"1,2,3,4", Rgb(1, 2, 3)},
    {"decimal empty fields", L",,", 0},
    {"decimal with name text", L"red,", 0},
};

TEST(NamedColors, ParsesEachNotation)
{
    for (const ColorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CNamedColors(c.text).GetRGB(), c.expected);
    }
}

// A null text builds black, and a later null leaves the colour that was already set untouched.
TEST(NamedColors, NullTextIsBlackAndSetFromNullKeepsTheColour)
{
    CNamedColors colour(nullptr);
    EXPECT_EQ(colour.GetRGB(), 0u);
    colour.SetFromText(L"blue");
    colour.SetFromText(nullptr);
    EXPECT_EQ(colour.GetRGB(), Rgb(0, 0, 255));
}

// Reading the same object again after g_sysBase changes shows that the system colour is fetched at
// each GetRGB, not when the object is built. For example, "Window" reads 0x100005, then 0x200005.
TEST_F(SysColorFixture, SystemNamesResolveThroughTheSourceWhenRead)
{
    const struct {
        const wchar_t* text;
        int index;
    } rows[] = {
        {L"Window", 5},   {L"windowtext", 8},    {L"ScrollBar", 0}, {L"ControlLight", 20}, {L"ControlDarkDark", 21},
        {L"MenuBar", 30}, {L"ActiveBorder", 10}, {L"InfoBk", 24},   {L"HOTTRACK", 26},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "index " << row.index);
        CNamedColors colour(row.text);
        EXPECT_EQ(colour.GetRGB(), 0x100000u + static_cast<unsigned>(row.index));
        g_sysBase = 0x200000;  // the system colour changes: the same object follows it
        EXPECT_EQ(colour.GetRGB(), 0x200000u + static_cast<unsigned>(row.index));
        g_sysBase = 0x100000;
    }
}

TEST(NamedColors, ControlDefaultsAreWindowsOwnIndices)
{
    // The markup control's default colours are asked for by these indices,
    // and its tests answer by them; Windows' COLOR_WINDOW and COLOR_WINDOWTEXT.
    EXPECT_EQ(kColorWindow, 5);
    EXPECT_EQ(kColorWindowText, 8);
}

// Names are compared after lower-casing, so uniqueness and order ignore case. The first 140
// entries are plain colours and the rest are system colours.
TEST(NamedColors, TableHoldsEachNameOnceInTwoSortedRuns)
{
    ASSERT_EQ(ColorTableSize, 179u);
    std::set<std::string> seen;
    std::string previous;
    for (std::size_t i = 0; i < ColorTableSize; ++i) {
        std::string folded;
        for (const wchar_t* p = ColorTable[i].pszName; *p; ++p)
            folded += static_cast<char>(std::tolower(static_cast<int>(*p)));
        SCOPED_TRACE(folded);
        EXPECT_TRUE(seen.insert(folded).second) << "duplicate";
        const bool system = (ColorTable[i].crColor & SYSCOLOR_FLAG) != 0;
        EXPECT_EQ(system, i >= 140);
        // Index 140 starts the system run, so its order is not checked against the last plain
        // name. At index 0, previous is empty and the check passes.
        if (i != 140) {
            EXPECT_LT(previous, folded) << "out of order";
        }
        // System entries carry SYSCOLOR_FLAG plus an index no higher than 30. Plain entries keep
        // the top byte clear.
        if (system) {
            EXPECT_LE(ColorTable[i].crColor & ~SYSCOLOR_FLAG, 30u);
        } else {
            EXPECT_EQ(ColorTable[i].crColor & 0xFF000000u, 0u);
        }
        previous = folded;
    }
}

}  // namespace
