#include "system/installer_culture.h"

namespace {

// Culture folders by primary language; null where no package exists and
// the English one is used.
const wchar_t* const kCultureByPrimary[32] = {
    nullptr,  L"ar-sa", nullptr,  nullptr,  nullptr, L"cs-cz", L"da-dk", L"de-de", L"el-gr", nullptr,  L"es-es",
    L"fi-fi", L"fr-fr", L"he-il", L"hu-hu", nullptr, L"it-it", L"ja-jp", L"ko-kr", L"nl-nl", L"nb-no", L"pl-pl",
    nullptr,  nullptr,  nullptr,  L"ru-ru", nullptr, nullptr,  nullptr,  L"sv-se", nullptr,  L"tr-tr",
};

}  // namespace

bool FindInstallerCulture(std::optional<LangId> systemUi, std::wstring& code)
{
    if (!systemUi) return false;

    const unsigned primary = PrimaryLanguage(*systemUi);
    const unsigned sub = SubLanguage(*systemUi);
    if (primary == kPrimaryChinese) {
        // One package in traditional characters (Taiwan, Hong Kong, Macau),
        // one in simplified (the PRC, Singapore).
        if (sub == kSubChineseTraditional || sub == kSubChineseHongKong || sub == kSubChineseMacau)
            code = L"zh-tw";
        else if (sub == kSubChineseSimplified || sub == kSubChineseSingapore)
            code = L"zh-cn";
        else
            return false;
        return true;
    }
    if (primary == kPrimaryPortuguese) {  // Brazil and Portugal only
        if (sub == kSubPortugueseBrazilian)
            code = L"pt-br";
        else if (sub == kSubPortuguesePortugal)
            code = L"pt-pt";
        else
            return false;
        return true;
    }

    const wchar_t* culture = primary < 32 ? kCultureByPrimary[primary] : nullptr;
    code = culture ? culture : L"en-us";
    return true;
}
