#include "wizard/body_font.h"

#include "system/string_ids.h"

std::int32_t BodyFontHeightOn(const LanguageChoice& language, int headingId)
{
    // The longer bodies of the "Sorry" and "Ready" pages need a pixel
    // less: at full size the English and French "Ready" bodies would lose
    // their last line, and the Traditional Chinese ones end a paragraph in
    // a widow.
    const bool longBody = headingId == IDS_HEADING_SORRY || headingId == IDS_HEADING_READY;
    return language.BodyFontHeight - (longBody ? 1 : 0);
}
