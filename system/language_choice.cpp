/*
 * Picks the display table and fonts for the wizard's texts from the system's language facts.
 * PreferredLanguage settles on one language number, and ChooseDisplayLanguage maps its primary and
 * sublanguage to one of the catalogue's tables and fills in the font face and heights. Chinese,
 * Japanese and Korean get their own faces and sizes; every other language uses Arial, and one
 * without a table falls back to US English with false returned.
 */
#include "system/language_choice.h"

namespace {

// The language the user most likely reads, before mapping it to a table.
LangId PreferredLanguage(const LanguageFacts& facts)
{
    const LangId system = facts.systemDefault;
    // Windows 2000 and earlier take the system default as it stands, with no regard to the user or
    // UI language.
    if (facts.windows2000OrEarlier) return system;

    const LangId user = facts.userDefault;
    // A UI language of 0, or one equal to the system default, adds nothing and falls through.
    if (facts.userUi && *facts.userUi != 0 && *facts.userUi != system) {
        const LangId ui = *facts.userUi;
        // The user locale refines the UI language's sublanguage when they agree.
        return PrimaryLanguage(ui) == PrimaryLanguage(user) ? user : ui;
    }
    // For example, with system 0x0409 and user 0x0809, both have primary 0x09, so 0x0809 is taken;
    // a user 0x0407 would leave 0x0409.
    if (user != system && PrimaryLanguage(user) == PrimaryLanguage(system)) return user;
    return system;
}

void SetFonts(LanguageChoice& choice, const wchar_t* face, std::int32_t body, std::int32_t label)
{
    choice.FontFace = face;
    choice.BodyFontHeight = body;
    // Headings are 64 in every language.
    choice.HeadingFontHeight = 64;
    choice.LabelFontHeight = label;
}

}  // namespace

bool ChooseDisplayLanguage(const LanguageFacts& facts, LanguageChoice& choice)
{
    const LangId chosen = PreferredLanguage(facts);
    const unsigned sub = SubLanguage(chosen);

    switch (PrimaryLanguage(chosen)) {
    case kPrimaryChinese:  // Taiwan, Hong Kong, else Simplified
        // For example, 0x0C04 has sublanguage 3 and gets the Hong Kong table; Singapore's 0x1004
        // has sublanguage 4 and gets the PRC table.
        choice.LangId = sub == kSubChineseTraditional ? kLangChineseTaiwan
                        : sub == kSubChineseHongKong  ? kLangChineseHongKong
                                                      : kLangChinesePrc;
        SetFonts(choice, L"Arial Unicode MS", 16, 13);
        return true;
    case kPrimaryJapanese:
        choice.LangId = kLangJapanese;
        SetFonts(choice, L"MS Gothic", 13, 12);
        return true;
    case kPrimaryKorean:
        choice.LangId = kLangKorean;
        SetFonts(choice, L"Arial Unicode MS", 16, 13);
        return true;
    default:
        break;
    }

    // Every other language is drawn in Arial at the same sizes.
    SetFonts(choice, L"Arial", 17, 15);
    switch (PrimaryLanguage(chosen)) {
    case kPrimaryDanish:
        choice.LangId = kLangDanish;
        return true;
    case kPrimaryGerman:
        choice.LangId = kLangGerman;
        return true;
    case kPrimaryEnglish:
        choice.LangId = kLangEnglishUs;
        return true;
    case kPrimarySpanish:
        choice.LangId = kLangSpanish;
        return true;
    case kPrimaryFrench:
        // Every French sublanguage except Canadian takes the France table.
        choice.LangId = sub == kSubFrenchCanadian ? kLangFrenchCanadian : kLangFrench;
        return true;
    case kPrimaryItalian:
        choice.LangId = kLangItalian;
        return true;
    case kPrimaryDutch:
        choice.LangId = kLangDutch;
        return true;
    case kPrimaryPortuguese:  // Brazilian, else European
        choice.LangId = sub == kSubPortugueseBrazilian ? kLangPortugueseBrazil : kLangPortuguesePortugal;
        return true;
    case kPrimaryRussian:
        choice.LangId = kLangRussian;
        return true;
    case kPrimarySwedish:
        choice.LangId = kLangSwedish;
        return true;
    default:
        choice.LangId = kLangEnglishUs;
        return false;  // no table of its own: English
    }
}
