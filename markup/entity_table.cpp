#include "markup/entity_table.h"

#include <cwchar>

// The codes are fixed by position, so the table is numbered once, here, and
// never written at run time.
const EntityEntry EntityTable[25] = {
    {L"&amp;", 2, 0x0026},     {L"&bull;", 3, 0x2022},    {L"&cent;", 4, 0x00A2},   {L"&copy;", 5, 0x00A9},
    {L"&deg;", 6, 0x00B0},     {L"&euro;", 7, 0x20AC},    {L"&frac12;", 8, 0x00BD}, {L"&frac14;", 9, 0x00BC},
    {L"&gt;", 10, 0x003E},     {L"&iquest;", 11, 0x00BF}, {L"&lt;", 12, 0x003C},    {L"&micro;", 13, 0x00B5},
    {L"&middot;", 14, 0x00B7}, {L"&nbsp;", 15, 0x0020},   {L"&para;", 16, 0x00B6},  {L"&plusmn;", 17, 0x00B1},
    {L"&pound;", 18, 0x00A3},  {L"&quot;", 19, 0x0022},   {L"&reg;", 20, 0x00AE},   {L"&sect;", 21, 0x00A7},
    {L"&sup1;", 22, 0x00B9},   {L"&sup2;", 23, 0x00B2},   {L"&times;", 24, 0x00D7}, {L"&trade;", 25, 0x2122},
    {nullptr, 0, 0},
};

// Entity names start with '&', end at their only ';' and none is a prefix of
// another, so occurrences never overlap and one left-to-right pass gives what
// replacing the names one after another in table order gives.
std::wstring EncodeEntities(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == L'&') {
            for (const EntityEntry* e = EntityTable; e->pszEntity; ++e) {
                const std::wstring_view name(e->pszEntity);
                if (text.compare(i, name.size(), name) == 0) {
                    out += ENTITY_MARK;
                    out += static_cast<wchar_t>(e->nCode);
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

wchar_t EntityCharForCode(wchar_t code)
{
    for (const EntityEntry* e = EntityTable; e->pszEntity; ++e) {
        if (e->nCode == code) return static_cast<wchar_t>(e->chChar);
    }
    return L' ';
}

std::wstring DecodeEntities(std::wstring_view run)
{
    std::wstring out;
    out.reserve(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i] != ENTITY_MARK) {
            out += run[i];
        } else if (i + 1 < run.size()) {
            out += EntityCharForCode(run[++i]);
        } else {
            out += L' ';
        }
    }
    return out;
}
