/*
 * Reads the system's colour state into a ColorScheme and says which messages may have changed it.
 */
#include "wizard/win32/color_scheme.h"

ColorScheme ReadColorScheme()
{
    ColorScheme scheme;
    HIGHCONTRASTW contrast = {};
    contrast.cbSize = sizeof(contrast);
    // A failing SystemParametersInfoW counts as High Contrast off.
    scheme.highContrast = ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
                          (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    scheme.window = ::GetSysColor(COLOR_WINDOW);
    scheme.windowText = ::GetSysColor(COLOR_WINDOWTEXT);
    scheme.grayText = ::GetSysColor(COLOR_GRAYTEXT);
    return scheme;
}

bool MayChangeColorScheme(UINT msg, WPARAM wParam)
{
    switch (msg) {
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        return true;
    case WM_SETTINGCHANGE:
        // Only the High Contrast setting counts; other setting changes leave the scheme as read.
        return wParam == SPI_SETHIGHCONTRAST;
    default:
        return false;
    }
}
