/*
 * Hands the colour parser GetSysColor as its system-colour source.
 */
#include "markup/win32/system_colors.h"

#include "markup/named_colors.h"
#include "win/win32.h"

namespace markup_win32 {

namespace {

ColorValue SystemColor(int index)
{
    return static_cast<ColorValue>(::GetSysColor(index));
}

}  // namespace

void InstallSystemColors()
{
    // The static's initialiser runs once per process, so later calls do nothing.
    static const bool installed = (SetSysColorSource(&SystemColor), true);
    (void)installed;
}

}  // namespace markup_win32
