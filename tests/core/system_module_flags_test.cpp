// The flags the system DLLs are loaded with, on a system with and without
// SetDefaultDllDirectories. Without it (XP, Vista, an un-updated 7) a single
// LOAD_LIBRARY_SEARCH_* flag makes every load fail; Wine takes them all, so
// no row on Wine's own loader could see them swapped.
#include "win/system_module_flags.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemModuleFlags, ByWhetherTheSystemHasSetDefaultDllDirectories)
{
    struct Case {
        bool haveDefaultDllDirectories;
        unsigned long flags;
        const char* why;
    };
    const Case cases[] = {
        {false, 0x00000008, "LOAD_WITH_ALTERED_SEARCH_PATH: imports looked for beside the DLL, in system32"},
        {true, 0x00000800, "LOAD_LIBRARY_SEARCH_SYSTEM32: imports from system32 alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(win::SystemModuleLoadFlags(c.haveDefaultDllDirectories), c.flags);
    }
}

}  // namespace
