// Windows language numbers, held without the platform's own LANGID type.
#pragma once

#include <cstdint>

using LangId = std::uint16_t;

// The low 10 bits name the language, the high 6 bits the sublanguage.
constexpr unsigned PrimaryLanguage(LangId id)
{
    return id & 0x3FFu;
}
constexpr unsigned SubLanguage(LangId id)
{
    return static_cast<unsigned>(id) >> 10;
}
constexpr LangId MakeLangId(unsigned primary, unsigned sub)
{
    return static_cast<LangId>((sub << 10) | (primary & 0x3FFu));
}

// Primary languages that the rules tell apart, as Windows numbers them.
enum PrimaryLanguageId : unsigned {
    kPrimaryChinese = 0x04,
    kPrimaryDanish = 0x06,
    kPrimaryGerman = 0x07,
    kPrimaryEnglish = 0x09,
    kPrimarySpanish = 0x0A,
    kPrimaryFrench = 0x0C,
    kPrimaryItalian = 0x10,
    kPrimaryJapanese = 0x11,
    kPrimaryKorean = 0x12,
    kPrimaryDutch = 0x13,
    kPrimaryPortuguese = 0x16,
    kPrimaryRussian = 0x19,
    kPrimarySwedish = 0x1D,
};

// Sublanguages that the rules tell apart, each of its primary language.
enum SubLanguageId : unsigned {
    kSubChineseTraditional = 0x01,  // Taiwan
    kSubChineseSimplified = 0x02,   // the People's Republic
    kSubChineseHongKong = 0x03,
    kSubChineseSingapore = 0x04,
    kSubChineseMacau = 0x05,
    kSubPortugueseBrazilian = 0x01,
    kSubPortuguesePortugal = 0x02,
    kSubFrenchCanadian = 0x03,
};

// The languages of the catalogue's 17 tables.
constexpr LangId kLangChineseTaiwan = 0x0404;
constexpr LangId kLangChinesePrc = 0x0804;
constexpr LangId kLangChineseHongKong = 0x0C04;
constexpr LangId kLangDanish = 0x0406;
constexpr LangId kLangGerman = 0x0407;
constexpr LangId kLangEnglishUs = 0x0409;
constexpr LangId kLangSpanish = 0x040A;
constexpr LangId kLangFrench = 0x040C;
constexpr LangId kLangFrenchCanadian = 0x0C0C;
constexpr LangId kLangItalian = 0x0410;
constexpr LangId kLangJapanese = 0x0411;
constexpr LangId kLangKorean = 0x0412;
constexpr LangId kLangDutch = 0x0413;
constexpr LangId kLangPortugueseBrazil = 0x0416;
constexpr LangId kLangPortuguesePortugal = 0x0816;
constexpr LangId kLangRussian = 0x0419;
constexpr LangId kLangSwedish = 0x041D;
