#include "markup/line_break_class.h"

#include <cstddef>

namespace {

using C = LineBreakClass;

struct ClassRange {
    char32_t first;
    char32_t last;
    LineBreakClass cls;
};

// Every code point not listed here is Other. The rows follow the line
// breaking classes of Unicode's line breaking algorithm (UAX #14, named in
// the comments) and, for punctuation, the line-start and line-end
// prohibitions (kinsoku) of Japanese typesetting (JIS X 4051) and the
// punctuation rules of Chinese typesetting (GB/T 15834):
//   ID                                         -> Ideograph
//   CL, CP, EX, IS, NS, CJ, PO, BA, CM in CJK  -> IdeoNoStart
//   OP, PR in CJK                              -> IdeoNoEnd
//   the same classes outside CJK               -> NoStart, NoEnd
//   GL, WJ, ZWJ, QU without a direction        -> Joined
// NoStart and NoEnd only keep a character on the side of the ideograph it
// belongs to; they never make a break of their own, so Latin text beside
// them is laid out as it always was.
// Korean is written with blanks between words and breaks only there: Hangul
// is Joined, so Hanja or CJK punctuation inside a Korean word (「확인」을)
// never splits it.
// Sorted by first code point; no two rows overlap.
constexpr ClassRange kClasses[] = {
    // ASCII: closing punctuation and postfixes (CL, CP, EX, IS, PO) may not
    // start a line; opening brackets (OP) may not end one; the straight
    // quotes (QU) do not say which way they face, so nothing breaks beside them.
    {0x0021, 0x0021, C::NoStart},  // !
    {0x0022, 0x0022, C::Joined},   // "
    {0x0025, 0x0025, C::NoStart},  // %
    {0x0027, 0x0027, C::Joined},   // '
    {0x0028, 0x0028, C::NoEnd},    // (
    {0x0029, 0x0029, C::NoStart},  // )
    {0x002C, 0x002C, C::NoStart},  // ,
    {0x002E, 0x002E, C::NoStart},  // .
    {0x003A, 0x003B, C::NoStart},  // : ;
    {0x003F, 0x003F, C::NoStart},  // ?
    {0x005B, 0x005B, C::NoEnd},    // [
    {0x005D, 0x005D, C::NoStart},  // ]
    {0x007B, 0x007B, C::NoEnd},    // {
    {0x007D, 0x007D, C::NoStart},  // }
    {0x00A0, 0x00A0, C::Joined},   // no-break space (GL)
    {0x00A2, 0x00A2, C::NoStart},  // ¢ (PO)
    {0x00B0, 0x00B0, C::NoStart},  // ° (PO)
    {0x00B7, 0x00B7, C::NoStart},  // · middle dot, as ・ in Chinese names
    {0x0300, 0x036F, C::NoStart},  // combining marks (CM) stay with their base
    {0x1100, 0x11FF, C::Joined},   // Hangul jamo (JL, JV, JT)
    {0x200D, 0x200D, C::Joined},   // zero width joiner (ZWJ)
    {0x2014, 0x2014, C::NoStart},  // — (B2): a dash pair is never split
    {0x2018, 0x2018, C::NoEnd},    // ‘ opening (QU; Chinese and Japanese use it as OP)
    {0x2019, 0x2019, C::NoStart},  // ’ closing
    {0x201C, 0x201C, C::NoEnd},    // “ opening
    {0x201D, 0x201D, C::NoStart},  // ” closing
    {0x2025, 0x2026, C::NoStart},  // ‥ … (IN): never split, never a line start
    {0x202F, 0x202F, C::Joined},   // narrow no-break space (GL)
    {0x2030, 0x2037, C::NoStart},  // ‰ ‱ ′ ″ ... (PO)
    {0x203C, 0x203C, C::NoStart},  // ‼ (NS)
    {0x2047, 0x2049, C::NoStart},  // ⁇ ⁈ ⁉ (NS)
    {0x2060, 0x2060, C::Joined},   // word joiner (WJ)
    {0x2103, 0x2103, C::NoStart},  // ℃ (PO)
    // CJK radicals, Kangxi radicals, ideographic description characters (ID).
    {0x2E80, 0x2FFF, C::Ideograph},
    // CJK symbols and punctuation.
    {0x3000, 0x3002, C::IdeoNoStart},  // ideographic space (BA), 、。 (CL)
    {0x3003, 0x3004, C::Ideograph},
    {0x3005, 0x3005, C::IdeoNoStart},  // 々 (NS)
    {0x3006, 0x3007, C::Ideograph},
    {0x3008, 0x3008, C::IdeoNoEnd},    // 〈 (OP)
    {0x3009, 0x3009, C::IdeoNoStart},  // 〉 (CL)
    {0x300A, 0x300A, C::IdeoNoEnd},    // 《
    {0x300B, 0x300B, C::IdeoNoStart},  // 》
    {0x300C, 0x300C, C::IdeoNoEnd},    // 「
    {0x300D, 0x300D, C::IdeoNoStart},  // 」
    {0x300E, 0x300E, C::IdeoNoEnd},    // 『
    {0x300F, 0x300F, C::IdeoNoStart},  // 』
    {0x3010, 0x3010, C::IdeoNoEnd},    // 【
    {0x3011, 0x3011, C::IdeoNoStart},  // 】
    {0x3012, 0x3013, C::Ideograph},
    {0x3014, 0x3014, C::IdeoNoEnd},    // 〔
    {0x3015, 0x3015, C::IdeoNoStart},  // 〕
    {0x3016, 0x3016, C::IdeoNoEnd},    // 〖
    {0x3017, 0x3017, C::IdeoNoStart},  // 〗
    {0x3018, 0x3018, C::IdeoNoEnd},    // 〘
    {0x3019, 0x3019, C::IdeoNoStart},  // 〙
    {0x301A, 0x301A, C::IdeoNoEnd},    // 〚
    {0x301B, 0x301C, C::IdeoNoStart},  // 〛 (CL), 〜 wave dash (NS)
    {0x301D, 0x301D, C::IdeoNoEnd},    // 〝
    {0x301E, 0x301F, C::IdeoNoStart},  // 〞 〟
    {0x3020, 0x3029, C::Ideograph},
    {0x302A, 0x302F, C::IdeoNoStart},  // tone marks (CM)
    {0x3030, 0x3034, C::Ideograph},
    {0x3035, 0x3035, C::IdeoNoStart},  // (CM)
    {0x3036, 0x303A, C::Ideograph},
    {0x303B, 0x303C, C::IdeoNoStart},  // 〻 〼 (NS)
    {0x303D, 0x3040, C::Ideograph},
    // Hiragana (ID); the small kana (CJ), the sound marks and the iteration
    // marks (CM, NS) may not start a line.
    {0x3041, 0x3041, C::IdeoNoStart},  // ぁ
    {0x3042, 0x3042, C::Ideograph},
    {0x3043, 0x3043, C::IdeoNoStart},  // ぃ
    {0x3044, 0x3044, C::Ideograph},
    {0x3045, 0x3045, C::IdeoNoStart},  // ぅ
    {0x3046, 0x3046, C::Ideograph},
    {0x3047, 0x3047, C::IdeoNoStart},  // ぇ
    {0x3048, 0x3048, C::Ideograph},
    {0x3049, 0x3049, C::IdeoNoStart},  // ぉ
    {0x304A, 0x3062, C::Ideograph},
    {0x3063, 0x3063, C::IdeoNoStart},  // っ
    {0x3064, 0x3082, C::Ideograph},
    {0x3083, 0x3083, C::IdeoNoStart},  // ゃ
    {0x3084, 0x3084, C::Ideograph},
    {0x3085, 0x3085, C::IdeoNoStart},  // ゅ
    {0x3086, 0x3086, C::Ideograph},
    {0x3087, 0x3087, C::IdeoNoStart},  // ょ
    {0x3088, 0x308D, C::Ideograph},
    {0x308E, 0x308E, C::IdeoNoStart},  // ゎ
    {0x308F, 0x3094, C::Ideograph},
    {0x3095, 0x3096, C::IdeoNoStart},  // ゕ ゖ
    {0x3097, 0x3098, C::Ideograph},
    {0x3099, 0x309E, C::IdeoNoStart},  // sound marks, ゝ ゞ
    {0x309F, 0x309F, C::Ideograph},
    // Katakana, the same way.
    {0x30A0, 0x30A1, C::IdeoNoStart},  // ゠ (NS), ァ
    {0x30A2, 0x30A2, C::Ideograph},
    {0x30A3, 0x30A3, C::IdeoNoStart},  // ィ
    {0x30A4, 0x30A4, C::Ideograph},
    {0x30A5, 0x30A5, C::IdeoNoStart},  // ゥ
    {0x30A6, 0x30A6, C::Ideograph},
    {0x30A7, 0x30A7, C::IdeoNoStart},  // ェ
    {0x30A8, 0x30A8, C::Ideograph},
    {0x30A9, 0x30A9, C::IdeoNoStart},  // ォ
    {0x30AA, 0x30C2, C::Ideograph},
    {0x30C3, 0x30C3, C::IdeoNoStart},  // ッ
    {0x30C4, 0x30E2, C::Ideograph},
    {0x30E3, 0x30E3, C::IdeoNoStart},  // ャ
    {0x30E4, 0x30E4, C::Ideograph},
    {0x30E5, 0x30E5, C::IdeoNoStart},  // ュ
    {0x30E6, 0x30E6, C::Ideograph},
    {0x30E7, 0x30E7, C::IdeoNoStart},  // ョ
    {0x30E8, 0x30ED, C::Ideograph},
    {0x30EE, 0x30EE, C::IdeoNoStart},  // ヮ
    {0x30EF, 0x30F4, C::Ideograph},
    {0x30F5, 0x30F6, C::IdeoNoStart},  // ヵ ヶ
    {0x30F7, 0x30FA, C::Ideograph},
    {0x30FB, 0x30FE, C::IdeoNoStart},  // ・ (NS), ー (CJ), ヽ ヾ (NS)
    {0x30FF, 0x312F, C::Ideograph},    // ヿ, Bopomofo
    {0x3130, 0x318F, C::Joined},       // Hangul compatibility jamo
    {0x3190, 0x31EF, C::Ideograph},    // kanbun, Bopomofo extended, CJK strokes
    {0x31F0, 0x31FF, C::IdeoNoStart},  // small katakana ㇰ-ㇿ (CJ)
    // Enclosed CJK letters, CJK compatibility, extension A.
    {0x3200, 0x4DBF, C::Ideograph},
    // CJK unified ideographs.
    {0x4E00, 0x9FFF, C::Ideograph},
    {0xA960, 0xA97F, C::Joined},     // Hangul jamo extended A
    {0xAC00, 0xD7FF, C::Joined},     // Hangul syllables, jamo extended B
    {0xF900, 0xFAFF, C::Ideograph},  // CJK compatibility ideographs
    {0xFE00, 0xFE0F, C::NoStart},    // variation selectors (CM) stay with their base
    {0xFEFF, 0xFEFF, C::Joined},     // zero width no-break space (WJ)
    // Full-width and half-width forms.
    {0xFF01, 0xFF01, C::IdeoNoStart},  // ！ (EX)
    {0xFF02, 0xFF03, C::Ideograph},
    {0xFF04, 0xFF04, C::IdeoNoEnd},    // ＄ (PR)
    {0xFF05, 0xFF05, C::IdeoNoStart},  // ％ (PO)
    {0xFF06, 0xFF07, C::Ideograph},
    {0xFF08, 0xFF08, C::IdeoNoEnd},    // （
    {0xFF09, 0xFF09, C::IdeoNoStart},  // ）
    {0xFF0A, 0xFF0B, C::Ideograph},
    {0xFF0C, 0xFF0C, C::IdeoNoStart},  // ，
    {0xFF0D, 0xFF0D, C::Ideograph},
    {0xFF0E, 0xFF0E, C::IdeoNoStart},  // ．
    {0xFF0F, 0xFF19, C::Ideograph},    // ／ and the digits
    {0xFF1A, 0xFF1B, C::IdeoNoStart},  // ： ；
    {0xFF1C, 0xFF1E, C::Ideograph},
    {0xFF1F, 0xFF1F, C::IdeoNoStart},  // ？
    {0xFF20, 0xFF3A, C::Ideograph},    // ＠ and the capitals
    {0xFF3B, 0xFF3B, C::IdeoNoEnd},    // ［
    {0xFF3C, 0xFF3C, C::Ideograph},
    {0xFF3D, 0xFF3D, C::IdeoNoStart},  // ］
    {0xFF3E, 0xFF5A, C::Ideograph},    // and the small letters
    {0xFF5B, 0xFF5B, C::IdeoNoEnd},    // ｛
    {0xFF5C, 0xFF5C, C::Ideograph},
    {0xFF5D, 0xFF5D, C::IdeoNoStart},  // ｝
    {0xFF5E, 0xFF5E, C::Ideograph},
    {0xFF5F, 0xFF5F, C::IdeoNoEnd},    // ｟
    {0xFF60, 0xFF61, C::IdeoNoStart},  // ｠ ｡
    {0xFF62, 0xFF62, C::IdeoNoEnd},    // ｢
    {0xFF63, 0xFF65, C::IdeoNoStart},  // ｣ ､ ･
    {0xFF66, 0xFF66, C::Ideograph},
    {0xFF67, 0xFF70, C::IdeoNoStart},  // small half-width katakana, ｰ (CJ)
    {0xFF71, 0xFF9D, C::Ideograph},
    {0xFF9E, 0xFF9F, C::IdeoNoStart},  // ﾞ ﾟ (NS)
    {0xFFA0, 0xFFDC, C::Joined},       // half-width Hangul
    {0xFFE0, 0xFFE0, C::IdeoNoStart},  // ￠ (PO)
    {0xFFE1, 0xFFE1, C::IdeoNoEnd},    // ￡ (PR)
    {0xFFE2, 0xFFE4, C::Ideograph},
    {0xFFE5, 0xFFE6, C::IdeoNoEnd},  // ￥ ￦ (PR)
    // Extensions B to H and the compatibility supplement: planes 2 and 3 (ID).
    {0x20000, 0x3FFFD, C::Ideograph},
    {0xE0100, 0xE01EF, C::NoStart},  // ideographic variation selectors (CM)
};

constexpr std::size_t kRows = sizeof kClasses / sizeof kClasses[0];

// The table's ASCII rows spread out for a direct look-up, since nearly every
// character the control lays out is ASCII.
struct AsciiClasses {
    LineBreakClass of[0x80] = {};
};

constexpr AsciiClasses SpreadAscii()
{
    AsciiClasses ascii;
    for (std::size_t i = 0; i < kRows && kClasses[i].first < 0x80; ++i) {
        for (char32_t c = kClasses[i].first; c <= kClasses[i].last && c < 0x80; ++c) ascii.of[c] = kClasses[i].cls;
    }
    return ascii;
}

constexpr AsciiClasses kAscii = SpreadAscii();

bool IsIdeographic(LineBreakClass c)
{
    return c == C::Ideograph || c == C::IdeoNoStart || c == C::IdeoNoEnd;
}

bool MayStartLine(LineBreakClass c)
{
    return c != C::IdeoNoStart && c != C::NoStart && c != C::Joined;
}

bool MayEndLine(LineBreakClass c)
{
    return c != C::IdeoNoEnd && c != C::NoEnd && c != C::Joined;
}

}  // namespace

LineBreakClass LineBreakClassOf(char32_t codePoint)
{
    if (codePoint < 0x80) return kAscii.of[codePoint];
    // Binary search for the last row starting at or before the code point.
    std::size_t low = 0;
    std::size_t high = kRows;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (kClasses[mid].first <= codePoint) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    if (low == 0) return C::Other;
    const ClassRange& row = kClasses[low - 1];
    return codePoint <= row.last ? row.cls : C::Other;
}

bool MayBreakBetween(LineBreakClass before, LineBreakClass after)
{
    return (IsIdeographic(before) || IsIdeographic(after)) && MayEndLine(before) && MayStartLine(after);
}
