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
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InstallerPath(row.vista, row.is64, row.culture), row.path);
    }
}

TEST(PumpPassCountTest, HundredMillisecondPasses)
{
    struct Row {
        std::int32_t ms;
        int passes;
    };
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
