// The pen a horizontal rule is drawn with, fitted to the rows the control
// shows. A rule is a band as thick as its pen, centred on its line, across
// the whole client width; markup can ask for any thickness, and GDI takes
// seconds or never returns for pens a million pixels wide, while a pen
// taller than the client shows nothing more than one just taller.
#pragma once

struct RulePen {
    int width = 0;  // as CreatePen takes it; its sign is kept
    int y = 0;
};

// The pen for a rule `width` thick centred on y, for a client whose rows
// are top..bottom-1. False when no row of the band reaches the client, so
// nothing needs drawing. A pen more than a few rows taller than the client
// is cut down to one just taller than it: even numbers of rows come off the
// parts beyond the client, so every edge that stays inside keeps its place.
bool FitRulePen(int width, int y, int top, int bottom, RulePen& pen);
