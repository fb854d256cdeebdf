/*
 * Keeps the registered open command up to its "%1" placeholder, then appends one blank and the
 * target.
 */
#include "markup/browser_command.h"

std::wstring BuildBrowserCommandLine(std::wstring_view openCommand, std::wstring_view target)
{
    std::size_t cut = openCommand.find(L"\"%1\"");
    if (cut == std::wstring_view::npos) cut = openCommand.find(L"%1");
    // With no placeholder, cut stays npos, so the whole command is kept before the target.
    std::wstring line(openCommand.substr(0, cut));
    line += L' ';
    line += target;
    return line;
}
