// The text of a markup as a reader hears it: what the layout would draw,
// without the look. Tags are gone, entities are their characters, and every
// line end the layout makes from the text (BR, HR, a line feed) is one
// "\r\n". Whatever the scan shows as text stays text: a tag it does not know,
// a lone '<', a FONT, A HREF or HR tag without its '>'. A link is its text;
// its target is not shown, so it is not read either.
#pragma once

#include <string>
#include <string_view>

std::wstring MarkupPlainText(std::wstring_view markup);
