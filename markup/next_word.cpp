#include "markup/next_word.h"

#include "markup/entity_table.h"

MarkupWord NextWord(std::wstring_view text, std::size_t& pos)
{
    MarkupWord word;
    const std::size_t n = text.size();
    while (pos < n) {
        if (text[pos] == L'\r') {
            ++pos;
            if (pos >= n) break;
        }
        const wchar_t ch = text[pos];
        if (ch == L'\n') {
            word.text += L' ';
            word.endedAtLineFeed = true;
            ++pos;
            break;
        }
        if (ch == ENTITY_MARK) {
            // Every read stays inside the run, even for a mark at its end.
            word.text += pos + 1 < n ? EntityCharForCode(text[pos + 1]) : L' ';
            pos += pos + 1 < n ? 2 : 1;
            continue;
        }
        word.text += ch;
        ++pos;
        if (ch == L' ') break;
    }
    return word;
}
