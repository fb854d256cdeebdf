// What a screen reader is given of the wizard page besides its controls.
//
// The heading and, on the installing page, the status line are painted by
// the page itself; here they are also texts of the page, in its language,
// which readers reach before the step labels and the body. And a new page
// is told to readers once, when it is first painted with its texts in
// place: the focus on its default button (or its first visible one), then a
// name change of the heading, the status line and the body, in that order.
// Repaints of the same page tell nothing.
#pragma once

#include <string>

#include "win/reader_text.h"
#include "win/win32.h"

// Control ids of the two texts; the markup texts are all 200.
enum : UINT {
    kHeadingTextId = 210,
    kStatusTextId = 211,
};

class AccessiblePage {
public:
    struct Line {
        std::wstring text;  // as painted; empty when the page has none
        RECT rect;          // where it is painted
    };

    // Makes the two texts, hidden, as the dialog's next children: made
    // right after the buttons and before the markup texts, they come
    // before those in reading order.
    void Create(HWND dialog);

    // A new page has been set up: the next Present tells readers.
    void PageChanged() { m_pageChanged = true; }

    // At the end of each paint of the page, once the body has its text.
    void Present(HWND body, const Line& heading, const Line& status);

private:
    struct Text {
        win::ReaderText window;
        RECT rect = {0, 0, 0, 0};  // where it was last put
    };

    static void Put(Text& text, const Line& line);

    Text m_heading;
    Text m_status;
    bool m_pageChanged = false;
};
