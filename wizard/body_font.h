// How tall the body of a page is drawn: the wizard's paint and the check
// that every body fits both ask this, so neither keeps a copy of the rule.
#pragma once

#include <cstdint>

#include "system/language_choice.h"

// The body's cell height, in pixels, on the page whose heading is
// headingId (0 for a page without one).
std::int32_t BodyFontHeightOn(const LanguageChoice& language, int headingId);
