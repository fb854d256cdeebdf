// The disc's list of installer packages (disc/installers.txt, from which
// scripts/disc.sh masters the disc) against the paths the program can ask
// for: every system it installs on, every system language.
#include "system/installer_culture.h"
#include "wizard/installer_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// The lines of the list, as the program writes paths: ".\" in front.
std::set<std::wstring> ListedPaths()
{
    std::set<std::wstring> paths;
    std::ifstream in(CORRIVANE_DISC_INSTALLERS);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        paths.insert(L".\\" + std::wstring(line.begin(), line.end()));
    }
    return paths;
}

// Every path the installer thread can build, over all system languages.
// Only a neutral Chinese or Portuguese, which no installation has as its own,
// leaves the culture empty; the disc has nothing for that path.
std::set<std::wstring> ProgramPaths()
{
    std::set<std::wstring> cultures;
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        std::wstring code;
        if (FindInstallerCulture(static_cast<LangId>(id), code)) cultures.insert(code);
    }
    std::set<std::wstring> paths;
    for (bool is64 : {false, true}) {
        paths.insert(InstallerPath(true, is64, L""));
        for (const std::wstring& code : cultures) paths.insert(InstallerPath(false, is64, code));
    }
    return paths;
}

std::string Narrow(const std::wstring& s)
{
    return std::string(s.begin(), s.end());
}

TEST(DiscLayoutTest, ListHoldsExactlyThePathsTheProgramAsksFor)
{
    const std::set<std::wstring> listed = ListedPaths();
    const std::set<std::wstring> asked = ProgramPaths();
    ASSERT_FALSE(listed.empty()) << "cannot read " << CORRIVANE_DISC_INSTALLERS;
    for (const std::wstring& path : asked) EXPECT_EQ(listed.count(path), 1u) << "not on the disc: " << Narrow(path);
    for (const std::wstring& path : listed) EXPECT_EQ(asked.count(path), 1u) << "never asked for: " << Narrow(path);
    // 24 cultures for each XP architecture, one package for each Vista one.
    EXPECT_EQ(listed.size(), 50u);
}

}  // namespace
