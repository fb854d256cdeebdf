/*
 * Table-driven checks of two choosers. ChooseDisplayLanguage turns the system locale, the user
 * locale, an optional UI language and a Windows 2000 flag into a language table, a font face and
 * font heights. FindInstallerCulture turns an optional system UI language into a culture code.
 * Each row runs under SCOPED_TRACE with its name. Each output starts with values no row expects,
 * so the checks also prove every output is overwritten or, for failed culture lookups, left alone.
 */
#include "system/installer_culture.h"
#include "system/language_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Rows put kNoUi where the UI-language query is unavailable; a present zero is a separate case
// (UiZeroCountsAsAbsent) that must give the same answer.
constexpr std::nullopt_t kNoUi = std::nullopt;

// langId is the table the row expects, which can differ from every input: ChineseSingapore passes
// 0x1004 three times and expects the 0x0804 table.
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

// Read from the first group: a UI language equal to the system's wins and the user locale is
// ignored. A UI language of another language wins outright, unless the user locale shares its
// language, when the user locale is taken (a 0x040C UI with a 0x0C0C user gives 0x0C0C). Without a
// usable UI language, the system locale stands against a user of another language. With
// windows2000 set, only the system locale counts.
const DisplayRow kDisplayRows[] = {
    // How the three inputs are weighed.
    {"UiFrenchUserCanadianOnEnglishSystem", 0x0409, 0x0C0C, 0x040C, false, 0x0C0C, L"Arial", 17, 15, true},
    {"NoUiFunctionUserRefinesSystem", 0x040A, 0x080A, kNoUi, false, 0x040A, L"Arial", 17, 15, true},
    {"UiEqualsSystemUserIgnored", 0x0411, 0x0409, 0x0411, false, 0x0411, L"MS Gothic", 13, 12, true},
    {"UiRussianOnEnglishLocales", 0x0409, 0x0409, 0x0419, false, 0x0419, L"Arial", 17, 15, true},
    {"UiItalianUserGerman", 0x0409, 0x0407, 0x0410, false, 0x0410, L"Arial", 17, 15, true},
    {"UiEqualsUserNotSystem", 0x0409, 0x0416, 0x0416, false, 0x0416, L"Arial", 17, 15, true},
    {"UiZeroCountsAsAbsent", 0x0407, 0x040C, LangId{0x0000}, false, 0x0407, L"Arial", 17, 15, true},
    {"NoUiUserOfOtherLanguage", 0x0407, 0x040C, kNoUi, false, 0x0407, L"Arial", 17, 15, true},
    {"Windows2000SystemLocaleOnly", 0x0407, 0x040C, 0x040C, true, 0x0407, L"Arial", 17, 15, true},
    {"Windows2000IgnoresCanadianUser", 0x040C, 0x0C0C, kNoUi, true, 0x040C, L"Arial", 17, 15, true},
    // How the chosen language maps to a table and fonts.
    {"ChineseTaiwan", 0x0404, 0x0404, 0x0404, false, 0x0404, L"Arial Unicode MS", 16, 13, true},
    {"ChineseHongKong", 0x0C04, 0x0C04, 0x0C04, false, 0x0C04, L"Arial Unicode MS", 16, 13, true},
    {"ChinesePrc", 0x0804, 0x0804, 0x0804, false, 0x0804, L"Arial Unicode MS", 16, 13, true},
    {"ChineseSingapore", 0x1004, 0x1004, 0x1004, false, 0x0804, L"Arial Unicode MS", 16, 13, true},
    {"ChineseMacau", 0x1404, 0x1404, kNoUi, false, 0x0804, L"Arial Unicode MS", 16, 13, true},
    {"Korean", 0x0412, 0x0412, 0x0412, false, 0x0412, L"Arial Unicode MS", 16, 13, true},
    {"Danish", 0x0406, 0x0406, 0x0406, false, 0x0406, L"Arial", 17, 15, true},
    {"GermanSwiss", 0x0807, 0x0807, 0x0807, false, 0x0407, L"Arial", 17, 15, true},
    {"EnglishUk", 0x0809, 0x0809, 0x0809, false, 0x0409, L"Arial", 17, 15, true},
    {"SpanishModernSort", 0x0C0A, 0x0C0A, 0x0C0A, false, 0x040A, L"Arial", 17, 15, true},
    {"FrenchBelgium", 0x080C, 0x080C, 0x080C, false, 0x040C, L"Arial", 17, 15, true},
    {"DutchBelgium", 0x0813, 0x0813, 0x0813, false, 0x0413, L"Arial", 17, 15, true},
    {"PortugueseBrazil", 0x0416, 0x0416, 0x0416, false, 0x0416, L"Arial", 17, 15, true},
    {"PortuguesePortugal", 0x0816, 0x0816, 0x0816, false, 0x0816, L"Arial", 17, 15, true},
    // Any Portuguese but Brazil's reads the European table.
    {"PortugueseNeutral", 0x0016, 0x0016, kNoUi, false, 0x0816, L"Arial", 17, 15, true},
    {"PortugueseOtherSublanguage", 0x0C16, 0x0C16, 0x0C16, false, 0x0816, L"Arial", 17, 15, true},
    {"SwedishFinland", 0x081D, 0x081D, 0x081D, false, 0x041D, L"Arial", 17, 15, true},
    {"ItalianSwiss", 0x0810, 0x0810, 0x0810, false, 0x0410, L"Arial", 17, 15, true},
    {"RussianNeutral", 0x0019, 0x0019, kNoUi, false, 0x0419, L"Arial", 17, 15, true},
    // Languages without a table fall back to English.
    {"Norwegian", 0x0414, 0x0414, 0x0414, false, 0x0409, L"Arial", 17, 15, false},
    {"Greek", 0x0408, 0x0408, 0x0408, false, 0x0409, L"Arial", 17, 15, false},
    {"UnknownPrimaryZero", 0x0000, 0x0000, kNoUi, false, 0x0409, L"Arial", 17, 15, false},
};

// The heading height is 64 in every row, so it is checked directly rather than kept as a column.
TEST(ChooseDisplayLanguageTest, PicksTableAndFonts)
{
    for (const DisplayRow& row : kDisplayRows) {
        SCOPED_TRACE(row.name);
        // Leftovers of an earlier choice must all be replaced.
        LanguageChoice choice{999, L"stale", 1, 2, 3};
        const LanguageFacts facts{row.system, row.user, row.ui, row.windows2000};
        EXPECT_EQ(ChooseDisplayLanguage(facts, choice), row.result);
        EXPECT_EQ(choice.LangId, row.langId);
        // Chinese and Korean expect Arial Unicode MS at 16 and 13, and Japanese MS Gothic at 13
        // and 12. Every other table expects Arial at 17 and 15, including the English fallback,
        // whose rows still expect false from the call.
        EXPECT_EQ(choice.FontFace, row.face);
        EXPECT_EQ(choice.BodyFontHeight, row.body);
        EXPECT_EQ(choice.HeadingFontHeight, 64);
        EXPECT_EQ(choice.LabelFontHeight, row.label);
    }
}

// An absent systemUi stands for the UI-language query being unavailable; code is the culture
// expected afterwards.
struct CultureRow {
    const char* name;
    std::optional<LangId> systemUi;
    bool result;
    const wchar_t* code;  // kKept where the code must stay as it was
};

// The destination starts as this text, so a row expecting kKept proves that a false return wrote
// nothing.
constexpr const wchar_t* kKept = L"kept";

// Only Chinese and Portuguese depend on the sublanguage (Hong Kong and Macau read zh-tw, Singapore
// zh-cn), so their neutral ids fail. A language without a package, a zero language, 0x0420 beyond
// the table and 0x03FF at the top of the ten-bit primary range all give en-us and true.
const CultureRow kCultureRows[] = {
    {"FunctionMissing", kNoUi, false, kKept},
    {"English", 0x0409, true, L"en-us"},
    {"EnglishUk", 0x0809, true, L"en-us"},
    {"LanguageZero", 0x0000, true, L"en-us"},
    {"Arabic", 0x0401, true, L"ar-sa"},
    {"ChineseTaiwan", 0x0404, true, L"zh-tw"},
    {"ChineseHongKong", 0x0C04, true, L"zh-tw"},
    {"ChinesePrc", 0x0804, true, L"zh-cn"},
    {"ChineseSingapore", 0x1004, true, L"zh-cn"},
    {"ChineseMacau", 0x1404, true, L"zh-tw"},
    {"ChineseNeutral", 0x0004, false, kKept},
    {"PortugueseBrazil", 0x0416, true, L"pt-br"},
    {"PortuguesePortugal", 0x0816, true, L"pt-pt"},
    {"PortugueseNeutral", 0x0016, false, kKept},
    {"Czech", 0x0405, true, L"cs-cz"},
    {"Danish", 0x0406, true, L"da-dk"},
    {"German", 0x0407, true, L"de-de"},
    {"Greek", 0x0408, true, L"el-gr"},
    {"SpanishModernSort", 0x0C0A, true, L"es-es"},
    {"Finnish", 0x040B, true, L"fi-fi"},
    {"FrenchCanadian", 0x0C0C, true, L"fr-fr"},
    {"Hebrew", 0x040D, true, L"he-il"},
    {"Hungarian", 0x040E, true, L"hu-hu"},
    {"Italian", 0x0410, true, L"it-it"},
    {"Japanese", 0x0411, true, L"ja-jp"},
    {"Korean", 0x0412, true, L"ko-kr"},
    {"DutchBelgium", 0x0813, true, L"nl-nl"},
    {"NorwegianBokmal", 0x0414, true, L"nb-no"},
    {"NorwegianNynorsk", 0x0814, true, L"nb-no"},
    {"Polish", 0x0415, true, L"pl-pl"},
    {"Russian", 0x0419, true, L"ru-ru"},
    {"Swedish", 0x041D, true, L"sv-se"},
    {"Turkish", 0x041F, true, L"tr-tr"},
    {"IcelandicHasNoPackage", 0x040F, true, L"en-us"},
    {"CroatianHasNoPackage", 0x041A, true, L"en-us"},
    {"UrduAboveTheTable", 0x0420, true, L"en-us"},
    {"LargestPrimary", 0x03FF, true, L"en-us"},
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
