#include "markup/app_command.h"

namespace {

wchar_t FoldAscii(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCaseAscii(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool EqualsNoCaseAscii(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

bool SplitAppTarget(std::wstring_view target, std::wstring_view& name)
{
    if (StartsWithNoCase(target, L"APP:")) {
        name = target.substr(4);
        return true;
    }
    if (StartsWithNoCase(target, L"\"APP:")) {
        name = target.substr(5);
        return true;
    }
    return false;
}

std::wstring_view AppCommandName(std::wstring_view text)
{
    if (!text.empty() && text.front() == L'"') text.remove_prefix(1);
    if (!text.empty() && text.back() == L'"') text.remove_suffix(1);
    return text;
}
