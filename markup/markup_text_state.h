// The text state that markup tags change in place: nesting counts and flags.
// The control keeps it from one layout pass to the next and clears it only
// when it is given a new text, so a measuring pass and the drawing pass after
// it run on the one state (a tag left open counts once in each).
#pragma once

constexpr int kDefaultRuleWidth = 2;  // pixels, until an HR SIZE says otherwise

struct MarkupTextState {
    int m_nUnderline = 0;                  // open U tags
    int m_nBold = 0;                       // open B tags
    int m_nItalic = 0;                     // open I tags
    int m_nCenter = 0;                     // open CENTER tags
    int m_nStrikeOut = 0;                  // open STRIKE tags
    int m_nSubscript = 0;                  // open SUB tags
    int m_nSuperscript = 0;                // open SUP tags
    int m_nPendingRules = 0;               // rules asked for by HR and not yet drawn
    bool m_bLineBreakRun = false;          // the run being drawn came from BR or HR
    bool m_bInLink = false;                // runs drawn now belong to an A HREF
    int m_nRuleWidth = kDefaultRuleWidth;  // pen width and height of rules, from HR SIZE
};
