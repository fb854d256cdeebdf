#include "app/language_choice.h"

namespace {

// The language the user most likely reads, before mapping it to a table.
LangId PreferredLanguage(const LanguageFacts& facts)
{
    const LangId system = facts.systemDefault;
    if (facts.windows2000OrEarlier)
        return system;

    const LangId user = facts.userDefault;
    if (facts.userUi && *facts.userUi != 0 && *facts.userUi != system) {
        const LangId ui = *facts.userUi;
        // The user locale refines the UI language's sublanguage when they agree.
        return PrimaryLanguage(ui) == PrimaryLanguage(user) ? user : ui;
    }
    if (user != system && PrimaryLanguage(user) == PrimaryLanguage(system))
        return user;
    return system;
}

void SetFonts(LanguageChoice& choice, const wchar_t* face, std::int32_t body, std::int32_t label)
{
    choice.FontFace = face;
    choice.BodyFontHeight = body;
    choice.HeadingFontHeight = 64;
    choice.LabelFontHeight = label;
}

}  // namespace

bool ChooseDisplayLanguage(const LanguageFacts& facts, LanguageChoice& choice)
{
    const LangId chosen = PreferredLanguage(facts);
    const unsigned sub = SubLanguage(chosen);

    switch (PrimaryLanguage(chosen)) {
    case 4:  // Chinese: Taiwan, Hong Kong, else Simplified
        choice.LangId = sub == 1 ? 1028 : sub == 3 ? 3076 : 2052;
        SetFonts(choice, L"Arial Unicode MS", 16, 13);
        return true;
    case 17:  // Japanese
        choice.LangId = 1041;
        SetFonts(choice, L"MS Gothic", 13, 12);
        return true;
    case 18:  // Korean
        choice.LangId = 1042;
        SetFonts(choice, L"Arial Unicode MS", 16, 13);
        return true;
    default:
        break;
    }

    // Every other language is drawn in Arial at the same sizes.
    SetFonts(choice, L"Arial", 17, 15);
    switch (PrimaryLanguage(chosen)) {
    case 6:  choice.LangId = 1030; return true;  // Danish
    case 7:  choice.LangId = 1031; return true;  // German
    case 9:  choice.LangId = 1033; return true;  // English
    case 10: choice.LangId = 1034; return true;  // Spanish
    case 12: choice.LangId = sub == 3 ? 3084 : 1036; return true;  // Canadian, else French
    case 16: choice.LangId = 1040; return true;  // Italian
    case 19: choice.LangId = 1043; return true;  // Dutch
    case 22: choice.LangId = sub == 1 ? 1046 : 2070; return true;  // Brazilian, else European
    case 25: choice.LangId = 1049; return true;  // Russian
    case 29: choice.LangId = 1053; return true;  // Swedish
    default: choice.LangId = 1033; return false;  // no table of its own: English
    }
}
