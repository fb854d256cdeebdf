#include "markup/rule_pen.h"

#include "markup/pixel_geometry.h"

#include <cstdint>

namespace {

// Rows a cut-down pen keeps beyond each edge of the client.
constexpr std::int64_t kSlack = 2;

std::int64_t EvenPart(std::int64_t rows)
{
    return rows > 0 ? rows & ~std::int64_t{1} : 0;
}

}  // namespace

bool FitRulePen(int width, int y, int top, int bottom, RulePen& pen)
{
    const std::int64_t thick = width < 0 ? -static_cast<std::int64_t>(width) : width;
    // Generous by a row, so that a band is never taken for missing when
    // GDI's rounding would still colour a row of the client.
    const std::int64_t reach = thick / 2 + 1;
    if (static_cast<std::int64_t>(y) + reach < top || static_cast<std::int64_t>(y) - reach >= bottom) return false;

    std::int64_t keep = thick;
    std::int64_t centre = y;
    const std::int64_t rows = static_cast<std::int64_t>(bottom) - top;
    if (thick > rows + 4 * kSlack) {
        const std::int64_t above = EvenPart((top - kSlack) - (centre - thick / 2));
        const std::int64_t below = EvenPart((centre + thick / 2) - (bottom + kSlack));
        keep = thick - above - below;
        centre += above / 2 - below / 2;
    }
    pen.width = ClampToInt(width < 0 ? -keep : keep);
    pen.y = ClampToInt(centre);
    return true;
}
