/*
 * Carries the window's out-of-line answers: the control font if set, a repaint counted always but
 * painted into kPaintDc only when visible with a control, and tooltip removal.
 */
#include "tests/markup/recording_window.h"

#include "markup/markup_static.h"

bool RecordingWindow::GetControlFont(LogFont& out)
{
    // Without a font, out is left untouched.
    if (!controlFont) return false;
    out = *controlFont;
    return true;
}

void RecordingWindow::RepaintNow()
{
    ++repaints;
    // Like RedrawWindow: a hidden window gets no paint.
    if (repaintControl && visible) repaintControl->PaintTo(kPaintDc);
}

void RecordingWindow::DeleteTool(unsigned id)
{
    // Only the first tool with the id is erased; an unknown id changes nothing.
    for (auto it = tools.begin(); it != tools.end(); ++it) {
        if (it->id == id) {
            tools.erase(it);
            return;
        }
    }
}
