/*
 * Reads a sign and digits in 64-bit arithmetic, capping the running value so that a digit string
 * of any length saturates instead of wrapping.
 */
#include "markup/number_text.h"

#include "markup/pixel_geometry.h"

#include <climits>
#include <cstdint>

int ReadDecimal(std::wstring_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsNumberSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Kept bounded: one past INT_MAX still saturates either way.
        if (value > std::int64_t(INT_MAX) + 1) value = std::int64_t(INT_MAX) + 1;
    }
    // For example, "-3000000000" is capped at INT_MAX+1 and negates to exactly INT_MIN.
    return ClampToInt(negative ? -value : value);
}
