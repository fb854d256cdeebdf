// Texts of the running program, in the language chosen at start-up.
#pragma once

#include <string>

#include "system/language_choice.h"
#include "system/string_catalogue.h"

// The application object hands over its choice once it is made; before
// that the choice is empty (LangId 0, no face).
void SetProgramLanguage(const LanguageChoice* choice);
const LanguageChoice& ProgramLanguage();

// Text `id` from the program's own resources in ProgramLanguage().LangId as
// it is at the moment of the call. A failed load leaves dest unchanged.
bool LoadString(std::wstring& dest, StringId id);
