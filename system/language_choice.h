// The language in which every text is loaded, and the fonts that suit it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "system/lang_id.h"

struct LanguageChoice {
    ::LangId LangId = 0;  // the catalogue's language; 0 until chosen
    std::wstring FontFace;
    std::int32_t BodyFontHeight = 0;
    std::int32_t HeadingFontHeight = 0;
    std::int32_t LabelFontHeight = 0;
};

// The locale and user-interface languages that the choice goes by.
struct LanguageFacts {
    LangId systemDefault = 0;           // system locale
    LangId userDefault = 0;             // user locale
    std::optional<LangId> userUi;       // absent when the system cannot tell
    bool windows2000OrEarlier = false;  // then the system locale alone counts
};

// Fills all five fields. True when the language is one the catalogue has;
// false when English was taken as the default.
bool ChooseDisplayLanguage(const LanguageFacts& facts, LanguageChoice& choice);
