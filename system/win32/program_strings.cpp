/*
 * Holds the application's language choice and loads the program's own texts in that language.
 */
#include "system/win32/program_strings.h"

#include "system/win32/resource_string_source.h"

namespace {

// Not owned: the choice handed over must outlive later calls; null means none is chosen.
const LanguageChoice* g_programLanguage = nullptr;

}  // namespace

void SetProgramLanguage(const LanguageChoice* choice)
{
    g_programLanguage = choice;
}

const LanguageChoice& ProgramLanguage()
{
    static const LanguageChoice none;
    return g_programLanguage ? *g_programLanguage : none;
}

bool LoadString(std::wstring& dest, StringId id)
{
    const ResourceStringSource program(::GetModuleHandleW(nullptr));
    return LoadString(dest, program, id, ProgramLanguage().LangId);
}
