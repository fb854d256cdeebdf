#include "markup/run_join.h"

#include "markup/next_word.h"

RunJoin::Joined RunJoin::After(LineBreakClass last, std::int64_t enough)
{
    if (!started_) {
        started_ = true;
        ahead_ = next_;
        aheadText_ = text_;
        aheadFormat_ = format_;
        before_ = last;
    }
    bool measured = false;
    while (!ended_ && !(found_.joins && found_.width >= enough)) {
        MarkupScanItem item;
        if (runs_ == kMostRuns || !ahead_.Next(aheadText_, aheadFormat_, item)) {
            ended_ = true;
            break;
        }
        // The end of a FONT SIZE moves the line down, but the text goes on.
        if (item.kind == MarkupScanItem::Kind::FontSizeEnds) continue;
        ++runs_;
        // A BR or HR breaks the line.
        if (aheadText_.m_bLineBreakRun || !WordGoesOn(before_, item.run)) {
            ended_ = true;
            break;
        }
        std::size_t pos = 0;
        const MarkupWord word = NextWord(item.run, pos);
        if (word.text.empty()) continue;  // a carriage return alone: the word goes on past it
        LogFont font = aheadFormat_.currentFont;
        ApplyStyleCounts(font, aheadText_);
        fonts_.Use(font);
        measured = true;
        found_.width += surface_.MeasureText(word.text).cx;
        found_.joins = true;
        if (!word.runsOn) {
            ended_ = true;
            break;
        }
        before_ = word.lastClass;
    }
    if (measured) fonts_.Use(runFont_);
    return found_;
}
