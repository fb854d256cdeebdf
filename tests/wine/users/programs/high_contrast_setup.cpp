// setup_high_contrast.exe: Setup.exe on a system where the user has High
// Contrast on, which Wine cannot switch on (its SPI_GETHIGHCONTRAST always
// says off): the program's own question for it is answered "on" while the
// file C:\high_contrast.on exists. high_contrast.exe makes and removes that
// file and tells the windows, as Windows does when the user switches. The
// colours are the prefix's own scheme. Exit code 3 when the program imports
// no SystemParametersInfoW to route.
#include "program/corrivane_app.h"
#include "tools/support/import_route.h"
#include "win/win32.h"

namespace {

decltype(&::SystemParametersInfoW) g_systemParametersInfoW;

BOOL WINAPI SystemParametersInfoWithHighContrast(UINT action, UINT param, PVOID value, UINT winIni)
{
    const BOOL ok = g_systemParametersInfoW(action, param, value, winIni);
    if (action != SPI_GETHIGHCONTRAST || !value) return ok;
    auto* contrast = static_cast<HIGHCONTRASTW*>(value);
    if (::GetFileAttributesW(L"C:\\high_contrast.on") != INVALID_FILE_ATTRIBUTES) {
        contrast->dwFlags |= HCF_HIGHCONTRASTON;
        return TRUE;
    }
    if (ok) contrast->dwFlags &= ~static_cast<DWORD>(HCF_HIGHCONTRASTON);
    return ok;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    if (!support::RouteImport("user32.dll", "SystemParametersInfoW", &SystemParametersInfoWithHighContrast,
                              g_systemParametersInfoW))
        return 3;
    return RunProgram();
}
