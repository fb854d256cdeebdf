/*
 * Table tests of ProbeSystem, IsWindows2000OrEarlier and MigwizPath. ProbeSystem reads a record of
 * version-query results (success, major and minor version, platform, product type, service pack,
 * architecture) into a SystemProfile holding Windows 7, Vista, XP and 64-bit flags plus the
 * service pack. Nt builds that record for an NT system whose query succeeded. Each profile starts
 * with every flag set and a service pack no system reports, so each row proves which fields the
 * probe clears and whether it writes the service pack.
 */
#include "system/migwiz_path.h"
#include "system/system_probe.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kUntouched = -7;  // a service pack no query reports

struct ProbeRow {
    const char* name;
    OsFacts facts;
    bool result;
    bool windows7, vista, xp, is64;
    std::int32_t servicePack;  // kUntouched where the probe must not write it
};

OsFacts Nt(std::uint32_t major, std::uint32_t minor, std::uint8_t product, std::uint16_t sp, std::uint16_t arch)
{
    return OsFacts{true, major, minor, kPlatformNt, product, sp, arch};
}

// The product types the rows name besides workstation, which they write as 1.
constexpr std::uint8_t kServer = 3;
constexpr std::uint8_t kDomainController = 2;

// Read from the rows: 5.1 is XP for any product and architecture. A 5.2 workstation is XP on AMD64
// but not on Intel or IA64. 6.0 and 6.1 workstations are Vista and Windows 7. Servers, domain
// controllers, 6.2 and later, 5.0 and earlier, a non-NT platform and a failed query all return
// false with every flag cleared and the service pack left alone. IA64, AMD64, Alpha64 and IA32 on
// Win64 set the 64-bit flag.
const ProbeRow kProbeRows[] = {
    {"Xp32Sp3", Nt(5, 1, 1, 3, kArchitectureIntel), true, false, false, true, false, 3},
    {"XpOnServerProductStillXp", Nt(5, 1, kServer, 2, kArchitectureIntel), true, false, false, true, false, 2},
    {"XpOnIa64", Nt(5, 1, 1, 1, kArchitectureIa64), true, false, false, true, true, 1},
    {"XpX64", Nt(5, 2, 1, 2, kArchitectureAmd64), true, false, false, true, true, 2},
    {"Nt52WorkstationIntel", Nt(5, 2, 1, 2, kArchitectureIntel), false, false, false, false, false, kUntouched},
    {"Nt52WorkstationIa64", Nt(5, 2, 1, 2, kArchitectureIa64), false, false, false, false, false, kUntouched},
    {"Server2003", Nt(5, 2, kServer, 2, kArchitectureAmd64), false, false, false, false, false, kUntouched},
    {"Vista64Sp0", Nt(6, 0, 1, 0, kArchitectureAmd64), true, false, true, false, true, 0},
    {"Vista32Sp2", Nt(6, 0, 1, 2, kArchitectureIntel), true, false, true, false, false, 2},
    {"VistaWow64Architecture", Nt(6, 0, 1, 1, kArchitectureIa32OnWin64), true, false, true, false, true, 1},
    {"VistaAlpha64", Nt(6, 0, 1, 1, kArchitectureAlpha64), true, false, true, false, true, 1},
    {"Server2008", Nt(6, 0, kServer, 2, kArchitectureAmd64), false, false, false, false, false, kUntouched},
    {"Windows7Sp1", Nt(6, 1, 1, 1, kArchitectureAmd64), true, true, false, false, true, 1},
    {"Server2008R2", Nt(6, 1, kServer, 1, kArchitectureAmd64), false, false, false, false, false, kUntouched},
    {"Windows7DomainController", Nt(6, 1, kDomainController, 1, kArchitectureAmd64), false, false, false, false, false,
     kUntouched},
    {"Windows8", Nt(6, 2, 1, 0, kArchitectureAmd64), false, false, false, false, false, kUntouched},
    {"Windows10", Nt(10, 0, 1, 0, kArchitectureAmd64), false, false, false, false, false, kUntouched},
    {"Windows2000", Nt(5, 0, 1, 4, kArchitectureIntel), false, false, false, false, false, kUntouched},
    {"Nt4", Nt(4, 0, 1, 6, kArchitectureIntel), false, false, false, false, false, kUntouched},
    {"Windows98", OsFacts{true, 4, 10, 1, 0, 0, kArchitectureIntel}, false, false, false, false, false, kUntouched},
    {"UnknownPlatformWithXpNumbers", OsFacts{true, 5, 1, 3, 1, 3, kArchitectureIntel}, false, false, false, false,
     false, kUntouched},
    {"VersionQueryFailed", OsFacts{false, 5, 1, kPlatformNt, 1, 3, kArchitectureIntel}, false, false, false, false,
     false, kUntouched},
};

TEST(ProbeSystemTest, DecidesEachSystem)
{
    for (const ProbeRow& row : kProbeRows) {
        SCOPED_TRACE(row.name);
        // Start from a profile full of stale answers: the probe must clear them.
        SystemProfile profile{true, true, true, true, kUntouched};
        EXPECT_EQ(ProbeSystem(row.facts, profile), row.result);
        EXPECT_EQ(profile.bWindows7, row.windows7);
        EXPECT_EQ(profile.bVista, row.vista);
        EXPECT_EQ(profile.bXP, row.xp);
        EXPECT_EQ(profile.b64Bit, row.is64);
        EXPECT_EQ(profile.nServicePackMajor, row.servicePack);
    }
}

TEST(ProbeSystemTest, RowsSpeakInWindowsOwnValues)
{
    // The rows name the record values by the program's constants; these are
    // the values Windows writes (VER_PLATFORM_WIN32_NT and
    // PROCESSOR_ARCHITECTURE_*), so a wrong constant cannot pass with them.
    EXPECT_EQ(kPlatformNt, 2u);
    EXPECT_EQ(kArchitectureIntel, 0u);
    EXPECT_EQ(kArchitectureIa64, 6u);
    EXPECT_EQ(kArchitectureAlpha64, 7u);
    EXPECT_EQ(kArchitectureAmd64, 9u);
    EXPECT_EQ(kArchitectureIa32OnWin64, 10u);
}

TEST(ProbeSystemTest, ServicePackIsWidenedWithoutSign)
{
    SystemProfile profile;
    // 0xFFFF from the 16-bit field must become 65535; widening it as signed would give -1.
    ASSERT_TRUE(ProbeSystem(Nt(5, 1, 1, 0xFFFF, kArchitectureIntel), profile));
    EXPECT_EQ(profile.nServicePackMajor, 65535);
}

TEST(IsWindows2000OrEarlierTest, OnlyOldNtAndFailedQueries)
{
    struct Row {
        const char* name;
        OsFacts facts;
        bool expected;
    };
    // A failed query counts as old. Among successful queries, only NT below 5.1 does. The 9x
    // platform, written as 1, answers false even with major version 4, which NT 4 shares.
    const Row rows[] = {
        {"QueryFailed", OsFacts{false, 6, 1, kPlatformNt, 1, 0, 0}, true},
        {"Nt351", Nt(3, 51, 1, 5, kArchitectureIntel), true},
        {"Nt4", Nt(4, 0, 1, 6, kArchitectureIntel), true},
        {"Windows2000", Nt(5, 0, 1, 4, kArchitectureIntel), true},
        {"WindowsXp", Nt(5, 1, 1, 3, kArchitectureIntel), false},
        {"Server2003", Nt(5, 2, 3, 2, kArchitectureIntel), false},
        {"Windows7", Nt(6, 1, 1, 1, kArchitectureAmd64), false},
        {"Windows98", OsFacts{true, 4, 10, 1, 0, 0, 0}, false},
        {"Windows95", OsFacts{true, 4, 0, 1, 0, 0, 0}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsWindows2000OrEarlier(row.facts), row.expected);
    }
}

// The transfer program is looked for where its installer put it: in the
// programs folder that Windows names, whatever its name and drive.
TEST(MigwizPathTest, InTheProgramsFolderTheSystemNames)
{
    struct Row {
        const char* name;
        const wchar_t* programsFolder;
        const wchar_t* path;
    };
    // The folder is joined to a fixed subfolder with one backslash whether or not it already ends
    // in one; an empty folder falls back to a lower-case c: drive.
    const Row rows[] = {
        {"English", L"C:\\Program Files", L"C:\\Program Files\\Windows Easy Transfer 7\\migwiz.exe"},
        {"German", L"C:\\Programme", L"C:\\Programme\\Windows Easy Transfer 7\\migwiz.exe"},
        {"AnotherDrive", L"E:\\Program Files", L"E:\\Program Files\\Windows Easy Transfer 7\\migwiz.exe"},
        {"TrailingBackslash", L"D:\\Programmer\\", L"D:\\Programmer\\Windows Easy Transfer 7\\migwiz.exe"},
        {"NoneNamed", L"", L"c:\\Program Files\\Windows Easy Transfer 7\\migwiz.exe"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MigwizPath(row.programsFolder), row.path);
    }
}

}  // namespace
