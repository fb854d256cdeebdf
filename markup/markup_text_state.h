// The text state that markup tags change in place: nesting counts and flags
// that carry over from one layout pass to the next until the text is set.
#pragma once

struct MarkupTextState {
    int m_nUnderline = 0;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nCenter = 0;
    int m_nStrikeOut = 0;
    int m_nSubscript = 0;
    int m_nSuperscript = 0;
    int m_nPendingRules = 0;     // rules asked for by HR and not yet drawn
    bool m_bLineBreakRun = false;  // the run being drawn came from BR or HR
    bool m_bInLink = false;
    int m_nRuleWidth = 2;        // pen width and height of rules, from HR SIZE
};
