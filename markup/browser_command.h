// The command line for opening a link target with the browser registered
// for ".htm", built from its registered open command.
#pragma once

#include <string>
#include <string_view>

// Cuts the command at "\"%1\"" (or, failing that, at the first bare "%1")
// and appends one blank and the target unquoted. The line grows to whatever
// length the command and target need.
std::wstring BuildBrowserCommandLine(std::wstring_view openCommand, std::wstring_view target);
