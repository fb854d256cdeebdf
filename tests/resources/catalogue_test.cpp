// Tests of the string catalogue as compiled from res/strings.rc.
#include "system/string_catalogue.h"
#include "system/string_ids.h"
#include "markup/entity_table.h"
#include "markup/markup_plain_text.h"
#include "markup/next_word.h"
#include "tests/resources/protected_names.h"
#include "tests/resources/res_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Language {
    const char* tag;
    LangId table;    // the language of its blocks
    LangId reached;  // the display language that must find it
    const wchar_t* name;
};

void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.tag;
}

const Language kLanguages[] = {
    {"en", 0x0409, 0x0409, L"English"},
    {"de", 0x0407, 0x0407, L"German"},
    {"fr", 0x040C, 0x040C, L"French"},
    {"fr_CA", 0x0C0C, 0x0C0C, L"French Canadian"},
    {"es", 0x040A, 0x040A, L"Spanish"},
    {"it", 0x0010, 0x0410, L"Italian"},
    {"nl", 0x0013, 0x0413, L"Dutch"},
    {"pt_BR", 0x0416, 0x0416, L"Brazilian Portuguese"},
    {"pt_PT", 0x0816, 0x0816, L"Portuguese"},
    {"da", 0x0006, 0x0406, L"Danish"},
    {"sv", 0x001D, 0x041D, L"Swedish"},
    {"ru", 0x0019, 0x0419, L"Russian"},
    {"ja", 0x0411, 0x0411, L"Japanese"},
    {"ko", 0x0412, 0x0412, L"Korean"},
    {"zh_CN", 0x0804, 0x0804, L"Simplified Chinese"},
    {"zh_TW", 0x0404, 0x0404, L"Traditional Chinese (Taiwan)"},
    {"zh_HK", 0x0C04, 0x0C04, L"Traditional Chinese (Hong Kong)"},
};

const std::set<std::uint16_t> kBlocks = {9, 10, 11, 13, 14};
constexpr LangId kEnglish = 0x0409;

class Catalogue {
public:
    static const Catalogue& Get()
    {
        static const Catalogue catalogue;
        return catalogue;
    }

    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::vector<ResEntry> entries;

    std::vector<const ResEntry*> StringBlocks() const
    {
        std::vector<const ResEntry*> blocks;
        for (const ResEntry& entry : entries)
            if (entry.type.isNumber && entry.type.number == kResourceTypeString) blocks.push_back(&entry);
        return blocks;
    }

    std::wstring Text(StringId id, LangId lang) const
    {
        std::wstring text;
        LoadString(text, ResStringBlocks(entries), id, lang);
        return text;
    }

private:
    Catalogue() { ok = ReadWholeFile(CORRIVANE_STRINGS_RES, bytes) && ParseResFile(bytes, entries); }
};

// The ids whose entries are filled, walking each block of the language to its end.
testing::AssertionResult FilledIds(const Catalogue& catalogue, LangId lang, std::vector<StringId>& ids)
{
    std::set<std::uint16_t> seen;
    for (const ResEntry* block : catalogue.StringBlocks()) {
        if (block->language != lang) continue;
        if (!block->name.isNumber || block->name.number == 0)
            return testing::AssertionFailure() << "block without a number";
        const unsigned number = block->name.number;
        if (!seen.insert(block->name.number).second)
            return testing::AssertionFailure() << "block " << number << " twice";
        std::size_t pos = 0;
        for (unsigned entry = 0; entry < 16; ++entry) {
            if (block->data.size - pos < 2)
                return testing::AssertionFailure() << "block " << number << " ends at entry " << entry;
            const std::size_t count = block->data.data[pos] | (block->data.data[pos + 1] << 8);
            if ((block->data.size - pos - 2) / 2 < count)
                return testing::AssertionFailure() << "entry " << entry << " of block " << number << " too long";
            if (count) ids.push_back((number - 1) * 16 + entry);
            pos += 2 + 2 * count;
        }
        if (pos != block->data.size)
            return testing::AssertionFailure() << "block " << number << " has bytes after its 16 entries";
    }
    if (seen != kBlocks) return testing::AssertionFailure() << "blocks are not exactly 9, 10, 11, 13 and 14";
    std::sort(ids.begin(), ids.end());
    return testing::AssertionSuccess();
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Checks that only the catalogue's tags occur and each one opened is closed
// in order. Returns an empty string or what is wrong.
std::string MarkupFault(const std::wstring& text)
{
    std::vector<std::wstring> open;
    std::size_t pos = 0;
    while ((pos = text.find(L'<', pos)) != std::wstring::npos) {
        const std::size_t end = text.find(L'>', pos);
        if (end == std::wstring::npos) return "unclosed '<'";
        const std::wstring tag = text.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (tag == L"br") continue;
        if (tag == L"b" || tag == L"font color=\"#00AEEF\"") {
            open.push_back(tag == L"b" ? L"b" : L"font");
            continue;
        }
        if (tag == L"/b" || tag == L"/font") {
            if (open.empty() || open.back() != tag.substr(1)) return "<" + Narrow(tag) + "> closes nothing open";
            open.pop_back();
            continue;
        }
        return "unknown tag <" + Narrow(tag) + ">";
    }
    if (!open.empty()) return "<" + Narrow(open.back()) + "> never closed";
    return {};
}

// How many times each tag occurs, and the run lengths of line feeds in order.
std::string Shape(const std::wstring& text)
{
    std::string shape;
    for (const wchar_t* tag : {L"<b>", L"<br>", L"<font"}) {
        std::size_t count = 0;
        for (std::size_t pos = 0; (pos = text.find(tag, pos)) != std::wstring::npos; ++pos) ++count;
        shape += Narrow(tag) + "x" + std::to_string(count) + " ";
    }
    shape += "feeds:";
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] != L'\n') {
            ++pos;
            continue;
        }
        std::size_t run = 0;
        while (pos < text.size() && text[pos] == L'\n') ++run, ++pos;
        shape += " " + std::to_string(run);
    }
    return shape;
}

// Quotation marks, and the brackets Korean marks the names of buttons with.
bool IsQuoteMark(wchar_t c)
{
    return std::wstring(L"\"'\u2018\u2019\u201A\u201C\u201D\u201E\u00AB\u00BB\u2039\u203A\u300C\u300D\u300E\u300F[]")
               .find(c) != std::wstring::npos;
}

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == 0x00A0 || c == 0x202F || c == 0x2009;
}

// ---- Where lines may break --------------------------------------------------

struct Occurrence {
    std::size_t begin;  // in the text, word joiners included
    std::size_t end;
    std::vector<std::size_t> blanks;  // where the name's blanks stand
};

// Where name stands in text: its blanks read as either kind of blank, and
// the word joiners between its characters not read at all.
std::vector<Occurrence> Occurrences(const std::wstring& text, const std::wstring& name)
{
    std::vector<Occurrence> found;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        Occurrence o{pos, pos, {}};
        std::size_t i = 0;
        for (std::size_t at = pos; at < text.size() && i < name.size(); ++at) {
            const wchar_t c = text[at];
            if (c == kWordJoiner && at > pos) continue;
            const bool match = name[i] == L' ' ? (c == L' ' || c == 0x00A0) : c == name[i];
            if (!match) break;
            if (name[i] == L' ') o.blanks.push_back(at);
            ++i;
            o.end = at + 1;
        }
        if (i == name.size()) found.push_back(o);
    }
    return found;
}

// Where the line breaker may break text: the ends of its words but the last.
std::set<std::size_t> WordEnds(const std::wstring& text)
{
    std::set<std::size_t> ends;
    std::size_t pos = 0;
    while (pos < text.size()) {
        NextWord(text, pos);
        if (pos < text.size()) ends.insert(pos);
    }
    return ends;
}

// The first place inside the occurrence where a line may break, other than
// just after one of the blanks given; npos if there is none.
std::size_t BreakInside(const std::set<std::size_t>& ends, const Occurrence& o,
                        const std::vector<std::size_t>& breakingBlanks)
{
    for (auto it = ends.upper_bound(o.begin); it != ends.end() && *it < o.end; ++it) {
        if (std::find(breakingBlanks.begin(), breakingBlanks.end(), *it - 1) == breakingBlanks.end()) return *it;
    }
    return std::wstring::npos;
}

std::string Where(const std::wstring& text, const Occurrence& o, std::size_t at)
{
    return "may break it after \"" + Narrow(text.substr(o.begin, at - o.begin)) + "\"";
}

// Where `name` stands in `text` between two quotation marks (or brackets),
// the marks included; its blanks read as either kind of blank, and word
// joiners not read. None when it is not quoted.
std::vector<Occurrence> Quotes(const std::wstring& text, const std::wstring& name)
{
    std::vector<Occurrence> found;
    if (name.empty()) return found;
    for (Occurrence o : Occurrences(text, name)) {
        while (o.begin > 0 && IsSpace(text[o.begin - 1])) --o.begin;
        while (o.end < text.size() && IsSpace(text[o.end])) ++o.end;
        if (o.begin > 0 && IsQuoteMark(text[o.begin - 1]) && o.end < text.size() && IsQuoteMark(text[o.end])) {
            --o.begin;
            ++o.end;
            found.push_back(o);
        }
    }
    return found;
}

TEST(CatalogueFileTest, HoldsOnlyTheCataloguesLanguagesAndBlocks)
{
    const Catalogue& catalogue = Catalogue::Get();
    ASSERT_TRUE(catalogue.ok) << "cannot read " << CORRIVANE_STRINGS_RES;
    std::set<LangId> known;
    for (const Language& language : kLanguages) known.insert(language.table);
    for (const ResEntry* block : catalogue.StringBlocks()) {
        EXPECT_TRUE(known.count(block->language)) << "a table in language " << block->language;
        EXPECT_TRUE(block->name.isNumber && kBlocks.count(block->name.number))
            << "an unexpected block in language " << block->language;
    }
}

class CatalogueLanguageTest : public testing::TestWithParam<Language> {
protected:
    void SetUp() override { ASSERT_TRUE(Catalogue::Get().ok) << "cannot read " << CORRIVANE_STRINGS_RES; }

    const Catalogue& catalogue = Catalogue::Get();
    const Language& language = GetParam();

    std::wstring Text(StringId id) const { return catalogue.Text(id, language.table); }
};

TEST_P(CatalogueLanguageTest, HasExactlyTheCatalogueIds)
{
    // The 23 numbered texts, written out here: a text dropped from the
    // tables and from the program's list together is still missed.
    const std::vector<StringId> texts = {136, 137, 141, 151, 160, 201, 202, 204, 205, 206, 207, 208,
                                         209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219};
    std::vector<StringId> ids;
    ASSERT_TRUE(FilledIds(catalogue, language.table, ids));
    EXPECT_EQ(ids, texts);
    EXPECT_EQ(std::vector<StringId>(std::begin(kCatalogueIds), std::end(kCatalogueIds)), texts);
}

TEST_P(CatalogueLanguageTest, DisplayLanguageReachesTheTable)
{
    // Through the neutral-sublanguage rule where the table is a neutral one.
    EXPECT_EQ(catalogue.Text(IDS_LANGUAGE_NAME, language.reached), language.name);
}

TEST_P(CatalogueLanguageTest, MarkupIsWellFormed)
{
    for (StringId id : kCatalogueIds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(MarkupFault(Text(id)), "");
    }
}

// What a reader is given for a well-formed catalogue text, worked out apart
// from the markup scan: the tags and word joiners dropped, BR and line feeds
// as line ends.
std::wstring WithoutTags(const std::wstring& text)
{
    std::wstring out;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == L'<') {
            const std::size_t end = text.find(L'>', pos);
            if (text.compare(pos, end - pos + 1, L"<br>") == 0) out += L"\r\n";
            pos = end;
        } else if (text[pos] != kWordJoiner) {
            out += text[pos] == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, text[pos]);
        }
    }
    return out;
}

TEST_P(CatalogueLanguageTest, ReadersGetTheTextWithoutItsTags)
{
    for (StringId id : kCatalogueIds) {
        SCOPED_TRACE(id);
        const std::wstring text = Text(id);
        ASSERT_EQ(MarkupFault(text), "");
        EXPECT_EQ(MarkupPlainText(text), WithoutTags(text));
    }
}

TEST_P(CatalogueLanguageTest, KeepsTheShapeOfTheEnglishTexts)
{
    // Same tags and the same line breaks: translation must not change the layout.
    for (StringId id : kCatalogueIds) {
        SCOPED_TRACE(id);
        const std::wstring text = Text(id);
        EXPECT_EQ(Shape(text), Shape(catalogue.Text(id, kEnglish)));
        EXPECT_EQ(text.find_first_of(L"\\\r\t"), std::wstring::npos) << "stray escape or control character";
        EXPECT_FALSE(text.empty() || IsSpace(text.front()) || IsSpace(text.back()) || text.back() == L'\n');
    }
}

TEST_P(CatalogueLanguageTest, QuotedButtonNamesAreTheCaptions)
{
    struct Quote {
        StringId body;
        StringId caption;
    };
    const Quote quotes[] = {
        {IDS_BODY_WELCOME, IDS_CAPTION_NEXT},
        {IDS_BODY_WELCOME, IDS_CAPTION_CANCEL},
        {IDS_BODY_UPDATE_XP, IDS_CAPTION_UPDATE},
        {IDS_BODY_UPDATE_VISTA, IDS_CAPTION_UPDATE},
    };
    // Quoted, a caption is one name: no line breaks inside the marks.
    for (const Quote& quote : quotes) {
        SCOPED_TRACE(testing::Message() << "body " << quote.body << ", caption " << quote.caption);
        const std::wstring body = Text(quote.body);
        const std::vector<Occurrence> found = Quotes(body, Text(quote.caption));
        EXPECT_FALSE(found.empty()) << "the body does not quote the caption";
        for (const Occurrence& o : found) {
            const std::size_t at = BreakInside(WordEnds(body), o, {});
            EXPECT_EQ(at, std::wstring::npos) << Where(body, o, at);
        }
    }
}

// ---- The short texts as reviewed -------------------------------------------
// tests/resources/reviewed_words.txt: the title, captions, headings, status
// line and step labels of every language as its reviewer expects them,
// written apart from the tables that ship.

struct ReviewedWord {
    std::string tag;  // the .rc file's name: "fr-CA"
    StringId id;
    std::string text;  // UTF-8
};

struct ReviewedWords {
    bool ok = false;
    std::string fault;
    std::vector<ReviewedWord> words;
};

const ReviewedWords& Reviewed()
{
    static const ReviewedWords reviewed = [] {
        ReviewedWords r;
        std::ifstream in(CORRIVANE_REVIEWED_WORDS);
        if (!in) {
            r.fault = "cannot read " CORRIVANE_REVIEWED_WORDS;
            return r;
        }
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            ReviewedWord word;
            unsigned id = 0;
            if (!(fields >> word.tag >> id) || fields.get() != ' ' || !std::getline(fields, word.text) ||
                word.text.empty()) {
                r.fault = "line " + std::to_string(number) + " is not TAG ID TEXT";
                return r;
            }
            word.id = static_cast<StringId>(id);
            r.words.push_back(word);
        }
        r.ok = true;
        return r;
    }();
    return reviewed;
}

// The catalogue's UTF-16 units as UTF-8, to compare with the list.
std::string Utf8(const std::wstring& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = static_cast<std::uint16_t>(text[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            const std::uint32_t low = static_cast<std::uint16_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00), ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string FileTag(const char* tag)
{
    std::string file = tag;
    std::replace(file.begin(), file.end(), '_', '-');
    return file;
}

TEST_P(CatalogueLanguageTest, ShortTextsAreTheReviewedOnes)
{
    const ReviewedWords& reviewed = Reviewed();
    ASSERT_TRUE(reviewed.ok) << reviewed.fault;
    std::map<StringId, std::string> words;
    for (const ReviewedWord& word : reviewed.words) {
        if (word.tag != FileTag(language.tag)) continue;
        EXPECT_TRUE(words.emplace(word.id, word.text).second) << "string " << word.id << " listed twice";
    }
    const std::vector<StringId> ids = {151, 201, 202, 207, 208, 209, 211, 212, 213, 214, 215, 216, 217, 218, 219};
    std::vector<StringId> listed;
    for (const auto& word : words) listed.push_back(word.first);
    EXPECT_EQ(listed, ids) << "the list must hold exactly the title, captions, step labels, headings and status line";
    for (const auto& word : words) {
        const std::string shipped = Utf8(Text(word.first));
        EXPECT_TRUE(shipped == word.second)
            << "string " << word.first << " ships as \"" << shipped << "\", reviewed as \"" << word.second << "\"";
    }
}

TEST(ReviewedWordsTest, NameOnlyTheCataloguesTables)
{
    const ReviewedWords& reviewed = Reviewed();
    ASSERT_TRUE(reviewed.ok) << reviewed.fault;
    std::set<std::string> tags;
    for (const Language& language : kLanguages) tags.insert(FileTag(language.tag));
    for (const ReviewedWord& word : reviewed.words) EXPECT_TRUE(tags.count(word.tag)) << "no table " << word.tag;
}

std::string LanguageTag(const testing::TestParamInfo<Language>& param)
{
    return param.param.tag;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, CatalogueLanguageTest, testing::ValuesIn(kLanguages), LanguageTag);

TEST(CatalogueLayoutTest, OnlyChineseAndJapaneseBreakBetweenCharacters)
{
    // Every other language keeps breaking at blanks and line feeds alone, so
    // its pages are laid out exactly as before the line breaker knew about
    // ideographs. Tags hold no blanks and no ideographs, so the whole text
    // can be read as one run.
    const Catalogue& catalogue = Catalogue::Get();
    ASSERT_TRUE(catalogue.ok);
    for (const Language& language : kLanguages) {
        const std::string tag = language.tag;
        if (tag == "ja" || tag.compare(0, 3, "zh_") == 0) continue;
        for (StringId id : kCatalogueIds) {
            SCOPED_TRACE(testing::Message() << tag << " " << id);
            const std::wstring text = EncodeEntities(catalogue.Text(id, language.table));
            std::size_t pos = 0;
            while (pos < text.size()) {
                const std::wstring word = NextWord(text, pos).text;
                EXPECT_TRUE(pos >= text.size() || word.back() == L' ') << "a break after \"" << Narrow(word) << "\"";
            }
        }
    }
}

// ---- Names no line may break -----------------------------------------------
// The table of names is tests/resources/protected_names.h. A name is bound
// where the line breaker finds no place to break inside it: its blanks are
// no-break blanks, and where Chinese or Japanese would break between two of
// its characters, a word joiner stands between them.

const StringId kBodies[] = {IDS_BODY_UNSUPPORTED, IDS_BODY_READY,      IDS_BODY_WELCOME,     IDS_BODY_BUILT_IN,
                            IDS_BODY_UPDATE_XP,   IDS_BODY_INSTALLING, IDS_BODY_UPDATE_VISTA};
const StringId kLabels[] = {IDS_LABEL_STEP1, IDS_LABEL_STEP2, IDS_LABEL_STEP3};

TEST(CatalogueNamesTest, EveryTableBindsItsNames)
{
    const Catalogue& catalogue = Catalogue::Get();
    ASSERT_TRUE(catalogue.ok);
    for (const protected_names::Table& table : protected_names::Tables()) {
        // In the bodies, nowhere inside a name.
        for (const std::wstring& name : table.bodies) {
            SCOPED_TRACE(testing::Message() << table.tag << " \"" << Narrow(name) << "\"");
            int seen = 0;
            for (StringId id : kBodies) {
                const std::wstring text = catalogue.Text(id, table.langId);
                const std::set<std::size_t> ends = WordEnds(text);
                for (const Occurrence& o : Occurrences(text, name)) {
                    ++seen;
                    const std::size_t at = BreakInside(ends, o, {});
                    EXPECT_EQ(at, std::wstring::npos) << "body " << id << " " << Where(text, o, at);
                }
            }
            EXPECT_GT(seen, 0) << "no body holds it";
        }
        // In the step labels, only at a name's blanks, and not even there in
        // a name that fits on one line of its label: the table's label names,
        // which the fit check measures.
        for (const std::wstring& name : table.labels) {
            SCOPED_TRACE(testing::Message() << table.tag << " label name \"" << Narrow(name) << "\"");
            EXPECT_NE(std::find(table.bodies.begin(), table.bodies.end(), name), table.bodies.end())
                << "not a name of the table";
            int seen = 0;
            for (StringId id : kLabels)
                seen += static_cast<int>(Occurrences(catalogue.Text(id, table.langId), name).size());
            EXPECT_GT(seen, 0) << "no label holds it";
        }
        for (StringId id : kLabels) {
            const std::wstring text = catalogue.Text(id, table.langId);
            const std::set<std::size_t> ends = WordEnds(text);
            for (const std::wstring& name : table.bodies) {
                SCOPED_TRACE(testing::Message() << table.tag << " label " << id << " \"" << Narrow(name) << "\"");
                const bool whole = std::find(table.labels.begin(), table.labels.end(), name) != table.labels.end();
                for (const Occurrence& o : Occurrences(text, name)) {
                    const std::size_t at = BreakInside(ends, o, whole ? std::vector<std::size_t>{} : o.blanks);
                    EXPECT_EQ(at, std::wstring::npos) << Where(text, o, at);
                }
            }
        }
        // "Corrivane Cable", of the name the third one holds, never breaks.
        const std::wstring label = catalogue.Text(IDS_LABEL_STEP3, table.langId);
        const std::vector<Occurrence> cable = Occurrences(label, protected_names::LabelName());
        ASSERT_EQ(cable.size(), 1u) << table.tag << " label " << IDS_LABEL_STEP3;
        const std::size_t at = BreakInside(WordEnds(label), cable[0], {});
        EXPECT_EQ(at, std::wstring::npos)
            << table.tag << " label " << IDS_LABEL_STEP3 << " " << Where(label, cable[0], at);
    }
}

// A word of one letter never ends a line: a Russian preposition or
// conjunction, or the Swedish "i", is bound to the word after it in every
// text of its table.
TEST(CatalogueNamesTest, OneLetterWordsGoWithTheNextWord)
{
    const Catalogue& catalogue = Catalogue::Get();
    ASSERT_TRUE(catalogue.ok);
    struct Letters {
        LangId table;
        std::wstring letters;
    };
    const Letters tables[] = {
        {0x0019, L"\u0432\u043A\u0441\u0443\u043E\u0438\u0430\u0412\u041A\u0421\u0423\u041E\u0418\u0410"},
        {0x001D, L"iI"},
    };
    for (const Letters& table : tables) {
        for (StringId id : kCatalogueIds) {
            const std::wstring text = catalogue.Text(id, table.table);
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                const bool alone = table.letters.find(text[i]) != std::wstring::npos &&
                                   (i == 0 || text[i - 1] == L' ' || text[i - 1] == 0x00A0 || text[i - 1] == L'>' ||
                                    text[i - 1] == L'\n');
                EXPECT_FALSE(alone && text[i + 1] == L' ')
                    << "table " << table.table << " string " << id << " at " << i;
            }
        }
    }
}

// Where the text before pos ends, the tags that end it passed over.
std::size_t BeforeTags(const std::wstring& text, std::size_t pos)
{
    while (pos > 0 && text[pos - 1] == L'>') {
        const std::size_t open = text.rfind(L'<', pos - 1);
        if (open == std::wstring::npos) break;
        pos = open;
    }
    return pos;
}

// Latin letters, the accented ones of Western languages among them.
bool IsLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

std::wstring Lower(std::wstring word)
{
    for (wchar_t& c : word)
        if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<wchar_t>(c + 0x20);
    return word;
}

// A Portuguese article, alone or joined to a preposition ("o", "a", "do",
// "no", "pelo"), never ends a line before the name it goes with ("consulte
// o" / "Guia de Início Rápido"): in the bodies a no-break blank binds it to
// the name, through the tag that may open the name.
TEST(CatalogueNamesTest, PortugueseArticlesGoWithTheirNames)
{
    const Catalogue& catalogue = Catalogue::Get();
    ASSERT_TRUE(catalogue.ok);
    const std::set<std::wstring> articles = {L"a",   L"o",   L"as",   L"os",   L"\u00E0", L"\u00E0s", L"ao",
                                             L"aos", L"da",  L"do",   L"das",  L"dos",    L"na",      L"no",
                                             L"nas", L"nos", L"pela", L"pelo", L"pelas",  L"pelos"};
    int bound = 0;
    for (const protected_names::Table& table : protected_names::Tables()) {
        if (std::string(table.tag).compare(0, 3, "pt-") != 0) continue;
        for (StringId id : kBodies) {
            const std::wstring text = catalogue.Text(id, table.langId);
            for (const std::wstring& name : table.bodies) {
                for (const Occurrence& o : Occurrences(text, name)) {
                    const std::size_t blank = BeforeTags(text, o.begin);
                    if (blank == 0 || !IsSpace(text[blank - 1])) continue;
                    std::size_t start = blank - 1;
                    while (start > 0 && IsLetter(text[start - 1])) --start;
                    const std::wstring word = Lower(text.substr(start, blank - 1 - start));
                    if (!articles.count(word)) continue;
                    ++bound;
                    EXPECT_EQ(text[blank - 1], 0x00A0) << table.tag << " body " << id << ": \"" << Narrow(word)
                                                       << "\" may end a line before \"" << Narrow(name) << "\"";
                }
            }
        }
    }
    EXPECT_GT(bound, 0) << "no article found before a name: the reading is blind";
}

bool IsKatakana(wchar_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FE);  // the middle dot 30FB parts words
}

// A Japanese katakana word is never broken ("ファイ" / "ル"): word joiners
// hold its characters together wherever a body or a step label writes one.
TEST(CatalogueNamesTest, JapaneseKatakanaWordsStayWhole)
{
    const Catalogue& catalogue = Catalogue::Get();
    ASSERT_TRUE(catalogue.ok);
    std::vector<StringId> ids(std::begin(kBodies), std::end(kBodies));
    ids.insert(ids.end(), std::begin(kLabels), std::end(kLabels));
    for (StringId id : ids) {
        const std::wstring text = catalogue.Text(id, 0x0411);
        for (std::size_t at : WordEnds(text)) {
            EXPECT_FALSE(IsKatakana(text[at - 1]) && IsKatakana(text[at]))
                << "string " << id << " may break between the katakana at " << at;
        }
    }
}

// A Japanese particle after a Latin word stays with it ("Varnex Corrivane
// Cable" / "で接続する"): in the bodies the blank between them is a no-break
// blank, so no line starts with the particle.
TEST(CatalogueNamesTest, JapaneseParticlesStayWithTheWordBefore)
{
    const Catalogue& catalogue = Catalogue::Get();
    ASSERT_TRUE(catalogue.ok);
    // を で に と の へ が は も か
    const std::wstring particles = L"\u3092\u3067\u306B\u3068\u306E\u3078\u304C\u306F\u3082\u304B";
    for (StringId id : kBodies) {
        const std::wstring text = catalogue.Text(id, 0x0411);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != L' ') continue;
            std::size_t next = i + 1;
            while (next < text.size() && text[next] == L'<') {
                const std::size_t close = text.find(L'>', next);
                next = close == std::wstring::npos ? text.size() : close + 1;
            }
            EXPECT_FALSE(next < text.size() && particles.find(text[next]) != std::wstring::npos)
                << "string " << id << ": a line may start with the particle at " << next;
        }
    }
}

TEST(EnglishCatalogueTest, TextsSurviveCompilation)
{
    // Code page, doubled quotes and line feeds as the resource compiler turns them.
    const Catalogue& catalogue = Catalogue::Get();
    ASSERT_TRUE(catalogue.ok);
    EXPECT_EQ(catalogue.Text(IDS_LABEL_STEP3, 0x0409), L"Connect your <b>Varnex Corrivane\u00A0Cable</b>");
    const std::wstring welcome = catalogue.Text(IDS_BODY_WELCOME, 0x0409);
    EXPECT_NE(welcome.find(L"<b>Windows\u00A0Vista\u00AE</b>"), std::wstring::npos);
    EXPECT_NE(welcome.find(L"operating system.\n\n\nPlease click \u201CNext\u201D"), std::wstring::npos);
    EXPECT_NE(catalogue.Text(IDS_BODY_BUILT_IN, 0x0409)
                  .find(L"computer\u2019s Windows\u00A07 operating system.<br><br>"
                        L"<font color=\"#00AEEF\"><b>If you"),
              std::wstring::npos);
}

}  // namespace
