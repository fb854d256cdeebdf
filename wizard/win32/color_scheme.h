// The system's colour scheme as the page's colour rule takes it.
#pragma once

#include "win/win32.h"
#include "wizard/page_colors.h"

// High Contrast (SPI_GETHIGHCONTRAST) and the window, window-text and
// grey-text colours, as they are now.
ColorScheme ReadColorScheme();

// Whether a WM_SETTINGCHANGE, WM_SYSCOLORCHANGE or WM_THEMECHANGED with
// these parameters may have changed what ReadColorScheme() gives.
bool MayChangeColorScheme(UINT msg, WPARAM wParam);
