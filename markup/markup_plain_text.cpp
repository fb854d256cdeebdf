#include "markup/markup_plain_text.h"

#include "markup/entity_table.h"
#include "markup/markup_scan.h"
#include "markup/next_word.h"

namespace {

// A text run of encoded markup as the line breaker reads it (next_word.h):
// an entity code pair is its character, a mark at the very end a blank, a
// carriage return nothing and a line feed the end of a line. The pair is
// read before anything else, as the codes of "&gt;" and "&micro;" are a line
// feed and a carriage return in value. A word joiner is not read out: it is
// not drawn either.
void AppendRun(std::wstring_view run, std::wstring& out)
{
    for (std::size_t i = 0; i < run.size(); ++i) {
        const wchar_t ch = run[i];
        if (ch == ENTITY_MARK) {
            out += i + 1 < run.size() ? EntityCharForCode(run[++i]) : L' ';
        } else if (ch == L'\n') {
            out += L"\r\n";
        } else if (ch != L'\r' && ch != kWordJoiner) {
            out += ch;
        }
    }
}

}  // namespace

// The one scan the layout runs, with a state and a format of its own: the
// runs are all that is kept.
std::wstring MarkupPlainText(std::wstring_view markup)
{
    const std::wstring encoded = EncodeEntities(markup);
    std::wstring out;
    out.reserve(encoded.size());
    MarkupTextState state;
    MarkupRunFormat format;
    MarkupScanner scanner(encoded);
    MarkupScanItem item;
    while (scanner.Next(state, format, item)) {
        if (item.kind != MarkupScanItem::Kind::Run) continue;
        if (state.m_bLineBreakRun) {
            out += L"\r\n";
        } else {
            AppendRun(item.run, out);
        }
    }
    return out;
}
