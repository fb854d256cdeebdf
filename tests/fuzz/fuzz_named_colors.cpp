// Colour text from arbitrary bytes: two bytes make one UTF-16 unit. Whatever
// the text, the parser reads nothing past its end and answers a plain colour.
#include "markup/named_colors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<wchar_t> text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    text.push_back(L'\0');
    const ColorValue colour = CNamedColors(text.data()).GetRGB();
    if (colour & 0xFF000000u) std::abort();  // the default system source answers 0
    return 0;
}
