// The web site that the update pages send the user to.
#pragma once

// Plain http, since the browsers of the systems that need updating may not
// speak the encryption of today's sites.
constexpr const wchar_t* kWindowsUpdateAddress = L"http://windowsupdate.microsoft.com/";
