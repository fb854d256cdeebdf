// Link hovering, clicking and opening: "APP:" commands, the shell and the
// browser registered for ".htm".

#include "markup/browser_command.h"
#include "tests/markup/markup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The hand cursor the fixture hands the control; any other value seen as the window's cursor comes
// from the window itself.
constexpr CursorHandle kHand = 0xB000;
// The cursor the tests expect the window to show whenever the pointer is off every link.
constexpr CursorHandle kArrow = 0xA000;

class MarkupLinksTest : public MarkupTest {
protected:
    // The hand cursor is set before the text is shown, and every test starts from the two link
    // records that Show lays out.
    MarkupLinksTest()
    {
        control.SetHandCursor(kHand);
        // Link A at client {0, 0, 14, 13}, link B at {14, 0, 28, 13}.
        Show(L"<a href=\"A\">aa</a><a href=\"B\">bb</a>");
    }
    // Client coordinates; the window puts the client at (1000, 500).
    void MoveTo(int x, int y)
    {
        // OnMouseMove takes no position, so the control reads the pointer from the window's
        // cursorPos in screen coordinates; adding the client origin (1000, 500) turns client
        // points into those.
        window.cursorPos = {x + 1000, y + 500};
        control.OnMouseMove();
    }
    void ClickAt(int x, int y)
    {
        window.cursorPos = {x + 1000, y + 500};
        control.OnClicked();
    }
};

// Link rectangles are half-open: a point is inside when left <= x < right and top <= y < bottom.
// So (14, 5), on A's right edge, falls to B, whose left edge it is, and (5, 13) is below both.
TEST_F(MarkupLinksTest, HitTestTakesLeftAndTopEdgesButNotRightAndBottom)
{
    struct Row {
        const char* name;
        int x, y;
        std::vector<std::wstring> opened;
    };
    const Row rows[] = {
        {"left and top edge", 0, 0, {L"A"}},
        {"last pixel inside", 13, 12, {L"A"}},
        {"right edge belongs to the next link", 14, 5, {L"B"}},
        {"bottom edge is outside", 5, 13, {}},
        {"right of every link", 28, 5, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform.shellOpened.clear();
        // 42 is above 32, which the document rows below count as opened by the shell, so a click
        // stops at the shell and shellOpened records just the target.
        platform.shellResult = 42;
        ClickAt(row.x, row.y);
        EXPECT_EQ(platform.shellOpened, row.opened);

        MoveTo(row.x, row.y);
        EXPECT_EQ(control.IsOverLink(), !row.opened.empty());
        EXPECT_EQ(window.currentCursor, row.opened.empty() ? kArrow : kHand);
        // Moving well off both links resets the hover, so each row starts unhovered.
        MoveTo(500, 500);
    }
}

// PrevCursor holds the cursor from before the first link and keeps it when the pointer passes
// straight from A to B. Leaving every link restores it and clears it to 0. Only the hovered
// OnSetCursor skips default processing, so the default count is the three moves plus the last
// set-cursor.
TEST_F(MarkupLinksTest, HoverKeepsTheCursorFromBeforeTheFirstLink)
{
    MoveTo(3, 3);  // onto A
    EXPECT_EQ(window.currentCursor, kHand);
    EXPECT_EQ(control.PrevCursor(), kArrow);
    EXPECT_EQ(control.OnSetCursor(), 0);  // the hand stays; no default processing
    MoveTo(20, 3);                        // straight onto B
    EXPECT_EQ(control.PrevCursor(), kArrow);
    MoveTo(100, 50);  // off both
    EXPECT_EQ(window.currentCursor, kArrow);
    EXPECT_EQ(control.PrevCursor(), 0u);
    EXPECT_FALSE(control.IsOverLink());
    EXPECT_EQ(control.OnSetCursor(), 77);
    EXPECT_EQ(window.defaultCalls, 4);  // every move and the last set-cursor
}

TEST_F(MarkupLinksTest, WithoutAHandCursorLinksAreNeverHoveredButStillClick)
{
    // A zero hand cursor turns hovering off, but the hit test used by clicks still works.
    control.SetHandCursor(0);
    MoveTo(3, 3);
    EXPECT_FALSE(control.IsOverLink());
    EXPECT_EQ(window.currentCursor, kArrow);
    platform.shellResult = 42;
    ClickAt(3, 3);
    EXPECT_EQ(platform.shellOpened, std::vector<std::wstring>{L"A"});
}

TEST_F(MarkupLinksTest, HiddenControlIgnoresHovering)
{
    window.visible = false;
    MoveTo(3, 3);
    EXPECT_FALSE(control.IsOverLink());
    // The single default call is the move itself, passed on without any hit test.
    EXPECT_EQ(window.defaultCalls, 1);
}

TEST_F(MarkupLinksTest, LowerIndexWinsWhereRecordsOverlap)
{
    // Runs past the bottom all end at pen 0: equal rectangles {-14, 10, 0, 23}.
    window.client = {0, 0, 200, 20};
    Show(L"x\n<a href=\"first\">ab</a><a href=\"second\">cd</a>");
    ASSERT_EQ(LinkRects(control).size(), 2u);
    ASSERT_EQ(LinkRects(control)[0], LinkRects(control)[1]);
    platform.shellResult = 42;
    // x = -3 lies inside both equal rectangles {-14, 10, 0, 23}, so only the record order decides,
    // and the first record is taken.
    ClickAt(-3, 15);
    EXPECT_EQ(platform.shellOpened, std::vector<std::wstring>{L"first"});
}

// ---- Opening targets ---------------------------------------------------------

class OpenLinkTest : public MarkupTest {
protected:
    OpenLinkTest()
    {
        platform.windows = {10, 20};
        // Each entry is window, message, wParam, name. Windows 10 and 20 exist, 30 does not, and
        // the last entry's name is empty.
        control.SetAppCommands({
            {30, 0x111, 1, L"Close"},  // its window is gone
            {10, 0x111, 2, L"CLOSE"},
            {20, 0x112, 3, L"Help"},
            {20, 0x113, 4, L""},
        });
    }
    // The wParam of each sent message, in the order sent; the wParam tells which entry ran.
    std::vector<std::uintptr_t> SentParams() const
    {
        std::vector<std::uintptr_t> out;
        for (const SentMessage& m : platform.sent) out.push_back(m.wParam);
        return out;
    }
};

TEST_F(OpenLinkTest, AppTargetsRunTheFirstLiveMatchingCommand)
{
    struct Row {
        const char* name;
        std::wstring target;
        bool handled;
        std::vector<std::uintptr_t> sent;
    };
    const Row rows[] = {
        {"case ignored on both sides", L"app:close", true, {2}},
        {"quoted whole target", L"\"APP:Close\"", true, {2}},
        {"quoted command name", L"APP:\"Help\"", true, {3}},
        {"blank is part of the name", L"APP: Close", false, {}},
        {"no such command", L"APP:Quit", false, {}},
        {"empty name matches nothing", L"APP:", false, {}},
        {"only a quote", L"APP:\"", false, {}},
    };
    // "app:close" skips the entry for the gone window 30 and runs window 10's "CLOSE", sending 2.
    // An empty name never matches, even the entry whose name is empty. APP: targets never reach
    // the shell.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform.sent.clear();
        EXPECT_EQ(control.OpenLink(row.target, kShowCommandShow), row.handled);
        EXPECT_EQ(SentParams(), row.sent);
        EXPECT_TRUE(platform.shellOpened.empty());
    }
}

TEST_F(OpenLinkTest, CommandMessagesCarryTheEntrysMessageAndZeroLParam)
{
    EXPECT_TRUE(control.RunAppCommand(L"help"));
    ASSERT_EQ(platform.sent.size(), 1u);
    EXPECT_EQ(platform.sent[0].window, 20u);
    EXPECT_EQ(platform.sent[0].message, 0x112u);
    EXPECT_EQ(platform.sent[0].lParam, 0);
}

TEST_F(OpenLinkTest, DocumentsGoToTheShellThenToTheRegisteredBrowser)
{
    struct Row {
        const char* name;
        std::intptr_t shellResult;
        bool hasFileType;
        bool hasCommand;
        unsigned winExecResult;
        bool handled;
        std::vector<std::wstring> commandLines;
    };
    const Row rows[] = {
        {"shell opens it", 33, true, true, 33, true, {}},
        {"browser runs", 32, true, true, 33, true, {L"browser.exe -url  http://x/"}},
        {"browser fails to start", 2, true, true, 32, false, {L"browser.exe -url  http://x/"}},
        {"no .htm association", 2, false, true, 33, false, {}},
        {"no open command", 2, true, false, 33, false, {}},
    };
    // A shell result above 32 is handled at once. Otherwise ".htm" gives the file type, whose
    // shell\open\command gives the command line for WinExec, which succeeds only above 32. A
    // missing key means no command line is run.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform.shellResult = row.shellResult;
        platform.winExecResult = row.winExecResult;
        platform.registry.clear();
        platform.commandLines.clear();
        if (row.hasFileType) platform.registry[L".htm"] = L"htmlfile";
        if (row.hasCommand) platform.registry[L"htmlfile\\shell\\open\\command"] = L"browser.exe -url \"%1\"";
        EXPECT_EQ(control.OpenLink(L"http://x/", kShowCommandShow), row.handled);
        EXPECT_EQ(platform.commandLines, row.commandLines);
    }
}

TEST(BrowserCommandLine, CutsAtThePlaceholderAndAppendsTheTarget)
{
    struct Row {
        const char* name;
        std::wstring command;
        std::wstring target;
        std::wstring line;
    };
    const Row rows[] = {
        {"quoted placeholder", L"browser.exe -url \"%1\"", L"t", L"browser.exe -url  t"},
        {"no placeholder", L"browser.exe -nohome", L"t", L"browser.exe -nohome t"},
        {"quoted wins over an earlier bare one", L"b.exe %1 -x \"%1\"", L"t", L"b.exe %1 -x  t"},
        {"first of two bare ones", L"b.exe %1 -x %1", L"t", L"b.exe  t"},
        {"target with blanks stays unquoted", L"b.exe", L"a b c", L"b.exe a b c"},
    };
    // The command is cut at a quoted "%1" if there is one, else at the first bare %1, else kept
    // whole; a blank and the unquoted target follow. For example, "browser.exe -url \"%1\"" with
    // "t" gives "browser.exe -url " + " t", hence the two blanks.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BuildBrowserCommandLine(row.command, row.target), row.line);
    }
}

// A registered command and a target longer than any fixed buffer reach
// WinExec whole.
TEST_F(OpenLinkTest, LongCommandLinesAreNeverCut)
{
    const std::wstring command = L"C:\\" + std::wstring(250, L'p') + L"\\browser.exe \"%1\"";
    const std::wstring target = L"http://example.com/" + std::wstring(600, L'q');
    platform.registry[L".htm"] = L"htmlfile";
    platform.registry[L"htmlfile\\shell\\open\\command"] = command;
    EXPECT_TRUE(control.OpenLink(target, kShowCommandShow));
    ASSERT_EQ(platform.commandLines.size(), 1u);
    // Dropping the four characters of the quoted "%1" leaves the command's trailing blank, then
    // the blank and target the builder adds.
    EXPECT_EQ(platform.commandLines[0], command.substr(0, command.size() - 4) + L" " + target);
    EXPECT_GT(platform.commandLines[0].size(), 520u);
}

}  // namespace
