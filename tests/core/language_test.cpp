#include "system/installer_culture.h"
#include "system/language_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr std::nullopt_t kNoUi = std::nullopt;

struct DisplayRow {
    const char* name;
    LangId system, user;
    std::optional<LangId> ui;
    bool windows2000;
    LangId langId;
    const wchar_t* face;
    std::int32_t body, label;
    bool result;
};

const DisplayRow kDisplayRows[] = {
    // How the three inputs are weighed.
    {"UiFrenchUserCanadianOnEnglishSystem", 1033, 3084, 1036, false, 3084, L"Arial", 17, 15, true},
    {"NoUiFunctionUserRefinesSystem", 1034, 2058, kNoUi, false, 1034, L"Arial", 17, 15, true},
    {"UiEqualsSystemUserIgnored", 1041, 1033, 1041, false, 1041, L"MS Gothic", 13, 12, true},
    {"UiRussianOnEnglishLocales", 1033, 1033, 1049, false, 1049, L"Arial", 17, 15, true},
    {"UiItalianUserGerman", 1033, 1031, 1040, false, 1040, L"Arial", 17, 15, true},
    {"UiEqualsUserNotSystem", 1033, 1046, 1046, false, 1046, L"Arial", 17, 15, true},
    {"UiZeroCountsAsAbsent", 1031, 1036, LangId{0}, false, 1031, L"Arial", 17, 15, true},
    {"NoUiUserOfOtherLanguage", 1031, 1036, kNoUi, false, 1031, L"Arial", 17, 15, true},
    {"Windows2000SystemLocaleOnly", 1031, 1036, 1036, true, 1031, L"Arial", 17, 15, true},
    {"Windows2000IgnoresCanadianUser", 1036, 3084, kNoUi, true, 1036, L"Arial", 17, 15, true},
    // How the chosen language maps to a table and fonts.
    {"ChineseTaiwan", 1028, 1028, 1028, false, 1028, L"Arial Unicode MS", 16, 13, true},
    {"ChineseHongKong", 3076, 3076, 3076, false, 3076, L"Arial Unicode MS", 16, 13, true},
    {"ChinesePrc", 2052, 2052, 2052, false, 2052, L"Arial Unicode MS", 16, 13, true},
    {"ChineseSingapore", 4100, 4100, 4100, false, 2052, L"Arial Unicode MS", 16, 13, true},
    {"ChineseMacau", 5124, 5124, kNoUi, false, 2052, L"Arial Unicode MS", 16, 13, true},
    {"Korean", 1042, 1042, 1042, false, 1042, L"Arial Unicode MS", 16, 13, true},
    {"Danish", 1030, 1030, 1030, false, 1030, L"Arial", 17, 15, true},
    {"GermanSwiss", 2055, 2055, 2055, false, 1031, L"Arial", 17, 15, true},
    {"EnglishUk", 2057, 2057, 2057, false, 1033, L"Arial", 17, 15, true},
    {"SpanishModernSort", 3082, 3082, 3082, false, 1034, L"Arial", 17, 15, true},
    {"FrenchBelgium", 2060, 2060, 2060, false, 1036, L"Arial", 17, 15, true},
    {"DutchBelgium", 2067, 2067, 2067, false, 1043, L"Arial", 17, 15, true},
    {"PortugueseBrazil", 1046, 1046, 1046, false, 1046, L"Arial", 17, 15, true},
    {"PortuguesePortugal", 2070, 2070, 2070, false, 2070, L"Arial", 17, 15, true},
    // Any Portuguese but Brazil's reads the European table.
    {"PortugueseNeutral", 22, 22, kNoUi, false, 2070, L"Arial", 17, 15, true},
    {"PortugueseOtherSublanguage", 0x0C16, 0x0C16, 0x0C16, false, 2070, L"Arial", 17, 15, true},
    {"SwedishFinland", 2077, 2077, 2077, false, 1053, L"Arial", 17, 15, true},
    {"ItalianSwiss", 2064, 2064, 2064, false, 1040, L"Arial", 17, 15, true},
    {"RussianNeutral", 25, 25, kNoUi, false, 1049, L"Arial", 17, 15, true},
    // Languages without a table fall back to English.
    {"Norwegian", 1044, 1044, 1044, false, 1033, L"Arial", 17, 15, false},
    {"Greek", 1032, 1032, 1032, false, 1033, L"Arial", 17, 15, false},
    {"UnknownPrimaryZero", 0, 0, kNoUi, false, 1033, L"Arial", 17, 15, false},
};

TEST(ChooseDisplayLanguageTest, PicksTableAndFonts)
{
    for (const DisplayRow& row : kDisplayRows) {
        SCOPED_TRACE(row.name);
        // Leftovers of an earlier choice must all be replaced.
        LanguageChoice choice{999, L"stale", 1, 2, 3};
        const LanguageFacts facts{row.system, row.user, row.ui, row.windows2000};
        EXPECT_EQ(ChooseDisplayLanguage(facts, choice), row.result);
        EXPECT_EQ(choice.LangId, row.langId);
        EXPECT_EQ(choice.FontFace, row.face);
        EXPECT_EQ(choice.BodyFontHeight, row.body);
        EXPECT_EQ(choice.HeadingFontHeight, 64);
        EXPECT_EQ(choice.LabelFontHeight, row.label);
    }
}

struct CultureRow {
    const char* name;
    std::optional<LangId> systemUi;
    bool result;
    const wchar_t* code;  // kKept where the code must stay as it was
};

constexpr const wchar_t* kKept = L"kept";

const CultureRow kCultureRows[] = {
    {"FunctionMissing", kNoUi, false, kKept},
    {"English", 1033, true, L"en-us"},
    {"EnglishUk", 2057, true, L"en-us"},
    {"LanguageZero", 0, true, L"en-us"},
    {"Arabic", 1025, true, L"ar-sa"},
    {"ChineseTaiwan", 1028, true, L"zh-tw"},
    {"ChineseHongKong", 3076, true, L"zh-tw"},
    {"ChinesePrc", 2052, true, L"zh-cn"},
    {"ChineseSingapore", 4100, false, kKept},
    {"ChineseNeutral", 4, false, kKept},
    {"PortugueseBrazil", 1046, true, L"pt-br"},
    {"PortuguesePortugal", 2070, true, L"pt-pt"},
    {"PortugueseNeutral", 22, false, kKept},
    {"Czech", 1029, true, L"cs-cz"},
    {"Danish", 1030, true, L"da-dk"},
    {"German", 1031, true, L"de-de"},
    {"Greek", 1032, true, L"el-gr"},
    {"SpanishModernSort", 3082, true, L"es-es"},
    {"Finnish", 1035, true, L"fi-fi"},
    {"FrenchCanadian", 3084, true, L"fr-fr"},
    {"Hebrew", 1037, true, L"he-il"},
    {"Hungarian", 1038, true, L"hu-hu"},
    {"Italian", 1040, true, L"it-it"},
    {"Japanese", 1041, true, L"ja-jp"},
    {"Korean", 1042, true, L"ko-kr"},
    {"DutchBelgium", 2067, true, L"nl-nl"},
    {"NorwegianBokmal", 1044, true, L"nb-no"},
    {"NorwegianNynorsk", 2068, true, L"nb-no"},
    {"Polish", 1045, true, L"pl-pl"},
    {"Russian", 1049, true, L"ru-ru"},
    {"Swedish", 1053, true, L"sv-se"},
    {"Turkish", 1055, true, L"tr-tr"},
    {"IcelandicHasNoPackage", 1039, true, L"en-us"},
    {"CroatianHasNoPackage", 1050, true, L"en-us"},
    {"UrduAboveTheTable", 1056, true, L"en-us"},
    {"LargestPrimary", 0x3FF, true, L"en-us"},
};

TEST(FindInstallerCultureTest, MapsSystemUiLanguage)
{
    for (const CultureRow& row : kCultureRows) {
        SCOPED_TRACE(row.name);
        std::wstring code = kKept;
        EXPECT_EQ(FindInstallerCulture(row.systemUi, code), row.result);
        EXPECT_EQ(code, row.code);
    }
}

}  // namespace
