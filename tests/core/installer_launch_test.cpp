/*
 * Checks, row by row, the installer package path built for each system, architecture and culture,
 * the program folder taken from the module's path, the paths under that folder, and how
 * milliseconds become pump passes.
 */
#include "wizard/installer_path.h"
#include "wizard/pump_passes.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(InstallerPathTest, EveryPackage)
{
    struct Row {
        const char* name;
        bool vista, is64;
        const wchar_t* culture;
        const wchar_t* path;
    };
    // An empty culture keeps its level in an XP path, so two backslashes meet there; Vista
    // packages take no culture, so an empty one changes nothing.
    const Row rows[] = {
        {"Xp32English", false, false, L"en-us", L".\\Microsoft\\XP\\x86\\en-us\\wet7xp_x86.exe"},
        {"Xp64English", false, true, L"en-us", L".\\Microsoft\\XP\\amd64\\en-us\\wet7xp_x64.exe"},
        {"Xp32German", false, false, L"de-de", L".\\Microsoft\\XP\\x86\\de-de\\wet7xp_x86.exe"},
        {"XpNoCultureKeepsEmptyLevel", false, false, L"", L".\\Microsoft\\XP\\x86\\\\wet7xp_x86.exe"},
        {"Xp64NoCulture", false, true, L"", L".\\Microsoft\\XP\\amd64\\\\wet7xp_x64.exe"},
        {"Vista32", true, false, L"en-us", L".\\Microsoft\\Vista\\x86\\Windows6.0-KB928635-x86.msu"},
        {"Vista64", true, true, L"ja-jp", L".\\Microsoft\\Vista\\amd64\\Windows6.0-KB928635-x64.msu"},
        {"VistaIgnoresEmptyCulture", true, false, L"", L".\\Microsoft\\Vista\\x86\\Windows6.0-KB928635-x86.msu"},
    };
    for (const Row& row : rows) {
        // Names the row in any failure message, since one test runs through every row.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InstallerPath(row.vista, row.is64, row.culture), row.path);
    }
}

// However the program was started, the installer is looked for beside it:
// the folder of its own file, with the same folders under it.
TEST(InstallerPathTest, UnderTheProgramsFolder)
{
    // Each row pairs a module path with the folder expected from it and the XP 32-bit en-us path
    // under that folder.
    struct Row {
        const char* name;
        const wchar_t* module;
        const wchar_t* folder;
        const wchar_t* path;  // XP, 32-bit, en-us
    };
    // A root keeps its trailing backslash ("D:\") while any other folder loses it; a module path
    // with no folder, or none at all, gives an empty folder and a path starting ".\".
    const Row rows[] = {
        {"DiscRoot", L"D:\\Setup.exe", L"D:\\", L"D:\\Microsoft\\XP\\x86\\en-us\\wet7xp_x86.exe"},
        {"CopyOnDisk", L"C:\\Disc copy\\Setup.exe", L"C:\\Disc copy",
         L"C:\\Disc copy\\Microsoft\\XP\\x86\\en-us\\wet7xp_x86.exe"},
        {"CyrillicFolder", L"C:\\\u041a\u0430\u0431\u0435\u043b\u044c\\Setup.exe",
         L"C:\\\u041a\u0430\u0431\u0435\u043b\u044c",
         L"C:\\\u041a\u0430\u0431\u0435\u043b\u044c\\Microsoft\\XP\\x86\\en-us\\wet7xp_x86.exe"},
        {"NetworkShare", L"\\\\server\\share\\Setup.exe", L"\\\\server\\share",
         L"\\\\server\\share\\Microsoft\\XP\\x86\\en-us\\wet7xp_x86.exe"},
        {"LongPathPrefix", L"\\\\?\\D:\\Setup.exe", L"\\\\?\\D:\\",
         L"\\\\?\\D:\\Microsoft\\XP\\x86\\en-us\\wet7xp_x86.exe"},
        {"NoFolder", L"Setup.exe", L"", L".\\Microsoft\\XP\\x86\\en-us\\wet7xp_x86.exe"},
        {"Unknown", L"", L"", L".\\Microsoft\\XP\\x86\\en-us\\wet7xp_x86.exe"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring folder = ProgramFolder(row.module);
        EXPECT_EQ(folder, row.folder);
        EXPECT_EQ(InstallerPathIn(folder, false, false, L"en-us"), row.path);
    }
    // A folder ending in a backslash gets no second one, and one without ("E:\Cable") gets one
    // added before Microsoft.
    EXPECT_EQ(InstallerPathIn(L"D:\\", true, true, L""), L"D:\\Microsoft\\Vista\\amd64\\Windows6.0-KB928635-x64.msu");
    EXPECT_EQ(InstallerPathIn(L"E:\\Cable", false, true, L"zh-tw"),
              L"E:\\Cable\\Microsoft\\XP\\amd64\\zh-tw\\wet7xp_x64.exe");
}

TEST(PumpPassCountTest, HundredMillisecondPasses)
{
    struct Row {
        std::int32_t ms;
        int passes;
    };
    // 10, 0 and -99 give one pass; 199 gives 1 and 200 gives 2, so the count steps at each full
    // 100 ms; -100 and below give none, and INT_MAX gives INT_MAX / 100 passes.
    const Row rows[] = {
        {5000, 50},
        {10, 1},
        {0, 1},
        {199, 1},
        {200, 2},
        {250, 2},
        {-99, 1},
        {-100, 0},
        {-250, 0},
        {INT_MIN, 0},
        {INT_MAX, INT_MAX / 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ms);
        EXPECT_EQ(PumpPassCount(row.ms), row.passes);
    }
}

}  // namespace
