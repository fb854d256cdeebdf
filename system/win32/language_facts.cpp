#include "system/win32/language_facts.h"

#include "win/run_time_function.h"
#include "win/win32.h"

namespace {

using UiLanguageFn = LANGID(WINAPI*)();

// The user-interface language functions came with Windows 2000, so they are
// looked up each time rather than imported.
std::optional<LangId> AskKernel(const char* function)
{
    auto fn = win::KernelFunction<UiLanguageFn>(function);
    if (!fn) return std::nullopt;
    return static_cast<LangId>(fn());
}

}  // namespace

LanguageFacts ReadLanguageFacts(bool windows2000OrEarlier)
{
    LanguageFacts facts;
    facts.systemDefault = ::GetSystemDefaultLangID();
    facts.windows2000OrEarlier = windows2000OrEarlier;
    if (windows2000OrEarlier) return facts;
    facts.userDefault = ::GetUserDefaultLangID();
    facts.userUi = AskKernel("GetUserDefaultUILanguage");
    return facts;
}

std::optional<LangId> SystemUiLanguage()
{
    return AskKernel("GetSystemDefaultUILanguage");
}
