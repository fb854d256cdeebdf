#include "markup/app_command.h"

#include "markup/ascii_case.h"

bool SplitAppTarget(std::wstring_view target, std::wstring_view& name)
{
    // A target written in quotes inside the A HREF's own quotes keeps its
    // opening quote.
    static constexpr std::wstring_view kPrefixes[] = {L"APP:", L"\"APP:"};
    for (const std::wstring_view prefix : kPrefixes) {
        if (StartsWithNoCaseAscii(target, prefix)) {
            name = target.substr(prefix.size());
            return true;
        }
    }
    return false;
}

std::wstring_view AppCommandName(std::wstring_view text)
{
    if (!text.empty() && text.front() == L'"') text.remove_prefix(1);
    if (!text.empty() && text.back() == L'"') text.remove_suffix(1);
    return text;
}
