// The system's and the user's languages, as Windows reports them.
#pragma once

#include <optional>

#include "system/installer_culture.h"
#include "system/language_choice.h"

// The locales and the user's user-interface language. The caller says
// whether the system is Windows 2000 or older (then only the system locale
// counts, and the rest is not asked).
LanguageFacts ReadLanguageFacts(bool windows2000OrEarlier);

// The language of the Windows installation itself; absent where the system
// cannot tell (Windows before 2000).
std::optional<LangId> SystemUiLanguage();
