/*
 * Checks the wizard's page logic without a window. ShowStep drives a RecordingPage that logs each
 * page operation as a line of text, and each test compares that log with the lines it expects.
 * Values in the log are printed by name through the tables below, so a mismatch reads as the wrong
 * caption, picture or step. g_nNextStep is global state shared by ShowStep, AdvanceStep and these
 * tests, so each test sets it before a call and checks it afterwards. DecideStep is tested on
 * profiles alone, and then tied to ShowStep by comparing the logs of the two paths.
 */
#include "wizard/wizard_flow.h"

#include "system/string_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The names the rows below speak in; a value without one prints as a number.
// The catalogue's and the resources' numbers are written out rather than
// taken from the program's constants: a constant that names the wrong text
// or picture then shows in the rows as the wrong name.
const std::pair<int, const char*> kStringNames[] = {
    {137, "IDS_BODY_UNSUPPORTED"},  {141, "IDS_BODY_READY"},      {160, "IDS_BODY_WELCOME"},
    {201, "IDS_CAPTION_FINISH"},    {202, "IDS_CAPTION_CANCEL"},  {203, "IDS_CAPTION_NONE"},
    {204, "IDS_BODY_BUILT_IN"},     {205, "IDS_BODY_UPDATE_XP"},  {206, "IDS_BODY_INSTALLING"},
    {207, "IDS_CAPTION_NEXT"},      {208, "IDS_CAPTION_CLOSE"},   {209, "IDS_CAPTION_UPDATE"},
    {210, "IDS_BODY_UPDATE_VISTA"}, {214, "IDS_HEADING_WELCOME"}, {215, "IDS_HEADING_INSTALLING"},
    {216, "IDS_HEADING_UPDATE"},    {217, "IDS_HEADING_SORRY"},   {218, "IDS_HEADING_READY"},
};
const std::pair<int, const char*> kBitmapNames[] = {
    {161, "kPictureInformation"}, {162, "kPictureCross"}, {163, "kPictureExclamation"},
    {164, "kStripStep1"},         {165, "kStripStep2"},
};
// The steps are the flow's own numbers.
#define NAMED(value)                                                                                                   \
    {                                                                                                                  \
        value, #value                                                                                                  \
    }
const std::pair<int, const char*> kStepNames[] = {
    NAMED(StepWelcome),       NAMED(StepDecide),     NAMED(StepBuiltIn), NAMED(StepUpdateXP),    NAMED(StepUpdateVista),
    NAMED(StepWindowsUpdate), NAMED(StepInstalling), NAMED(StepReady),   NAMED(StepUnsupported), NAMED(StepQuit),
};
#undef NAMED

// Searches the pairs in order and returns the first matching name, or the decimal value when none
// matches. The parameter is long long so that int ids and uint32 steps both keep their value: step
// 0xFFFFFFFFu prints as "4294967295", not as a negative number.
template <std::size_t N> std::string NameIn(const std::pair<int, const char*> (&names)[N], long long value)
{
    for (const auto& named : names) {
        if (named.first == value) return named.second;
    }
    return std::to_string(value);
}

std::string StringName(int id)
{
    // Zero is printed before any lookup, so a zero id reads the same whichever table might list
    // it.
    return id == 0 ? "0" : NameIn(kStringNames, id);
}
std::string BitmapName(int id)
{
    // A zero bitmap id is logged as kNoBitmap, the name the rows use for a cleared strip or
    // picture.
    return id == 0 ? "kNoBitmap" : NameIn(kBitmapNames, id);
}
std::string StepName(std::uint32_t step)
{
    return NameIn(kStepNames, step);
}

// Logs every page operation in order.
class RecordingPage : public WizardPage {
public:
    explicit RecordingPage(SystemProfile profile = {}) : m_profile(profile) {}

    void SetCancelCaptionId(int id) override { Log("SetCancelCaptionId", StringName(id)); }
    void SetNextCaptionId(int id) override { Log("SetNextCaptionId", StringName(id)); }
    void HideCancelButton(bool hide) override { Log("HideCancelButton", hide); }
    void HideNextButton(bool hide) override { Log("HideNextButton", hide); }
    void RefreshCancelButton() override { calls.push_back("RefreshCancelButton"); }
    void RefreshNextButton() override { calls.push_back("RefreshNextButton"); }
    void SetDefaultButton(bool cancel) override { Log("SetDefaultButton", cancel); }
    void SetStripBitmapId(int id) override { Log("Strip", BitmapName(id)); }
    void SetPictureBitmapId(int id) override { Log("Picture", BitmapName(id)); }
    // kNoHeading is named before the string table is searched, so a cleared heading is told apart
    // from a numbered string.
    void SetHeadingId(int id) override { Log("Heading", id == kNoHeading ? "kNoHeading" : StringName(id)); }
    void SetBodyText(int id) override { Log("Body", StringName(id)); }
    void OpenWindowsUpdate() override { calls.push_back("OpenWindowsUpdate"); }
    void PumpMessagesFor(int ms) override { Log("PumpMessagesFor", std::to_string(ms)); }
    // When the installer is done, the dialog's thread moves on to
    // g_nNextStep (OnInstallerDone, then AdvanceStep); the thread itself
    // never reads it. Note what it holds when the thread is started.
    bool StartInstaller() override
    {
        Log("StartInstaller", "next=" + StepName(g_nNextStep));
        // Returning threadStarts lets a test make the start fail;
        // InstallerThreadRefusedShowsWelcome checks what the flow shows then.
        return threadStarts;
    }
    void Quit() override { calls.push_back("Quit"); }
    const SystemProfile& Profile() const override { return m_profile; }

    // Holds every operation in call order. Tests compare the whole vector, so an extra, missing or
    // reordered call fails.
    Calls calls;
    bool threadStarts = true;  // false: the system refuses the installer thread

private:
    // Each entry reads "Op(value)", e.g. "SetNextCaptionId(IDS_CAPTION_NEXT)"; the bool overload
    // writes true or false.
    void Log(const char* op, const std::string& value) { calls.push_back(std::string(op) + "(" + value + ")"); }
    void Log(const char* op, bool value) { Log(op, std::string(value ? "true" : "false")); }

    SystemProfile m_profile;
};

constexpr std::uint32_t kEarlier = 42;  // g_nNextStep before the step, to see it kept

// Describes one ShowStep call: the step passed in, the exact log it must produce, and g_nNextStep
// afterwards. Rows that expect kEarlier require the step to leave g_nNextStep as it was.
struct StepRow {
    const char* name;
    std::uint32_t step;
    Calls calls;
    std::uint32_t nextStep;
};

// Shared by the Unsupported row and by StepDecide on an empty profile, because deciding for an
// unrecognised system shows this same page within the same call.
const Calls kUnsupportedCalls = {"SetCancelCaptionId(IDS_CAPTION_CLOSE)",
                                 "RefreshCancelButton",
                                 "HideNextButton(true)",
                                 "Strip(kNoBitmap)",
                                 "Picture(kPictureCross)",
                                 "Heading(IDS_HEADING_SORRY)",
                                 "Body(IDS_BODY_UNSUPPORTED)"};

// The last two rows pass 10 and 0xFFFFFFFFu, values past StepQuit. For them ShowStep must log
// nothing and keep g_nNextStep.
const StepRow kStepRows[] = {
    {"Welcome",
     StepWelcome,
     {"SetCancelCaptionId(IDS_CAPTION_CANCEL)", "SetNextCaptionId(IDS_CAPTION_NEXT)", "HideNextButton(false)",
      "HideCancelButton(false)", "RefreshCancelButton", "RefreshNextButton", "SetDefaultButton(false)",
      "Strip(kStripStep1)", "Picture(kNoBitmap)", "Heading(IDS_HEADING_WELCOME)", "Body(IDS_BODY_WELCOME)"},
     StepDecide},
    {"BuiltIn",
     StepBuiltIn,
     {"SetCancelCaptionId(IDS_CAPTION_FINISH)", "RefreshCancelButton", "HideNextButton(true)", "Strip(kStripStep1)",
      "Picture(kPictureInformation)", "Heading(kNoHeading)", "Body(IDS_BODY_BUILT_IN)"},
     kEarlier},
    {"UpdateXP",
     StepUpdateXP,
     {"SetCancelCaptionId(IDS_CAPTION_CANCEL)", "SetNextCaptionId(IDS_CAPTION_UPDATE)", "RefreshCancelButton",
      "RefreshNextButton", "Heading(IDS_HEADING_UPDATE)", "Picture(kPictureExclamation)", "Strip(kStripStep1)",
      "Body(IDS_BODY_UPDATE_XP)"},
     StepWindowsUpdate},
    {"UpdateVista",
     StepUpdateVista,
     {"SetCancelCaptionId(IDS_CAPTION_CANCEL)", "SetNextCaptionId(IDS_CAPTION_UPDATE)", "RefreshCancelButton",
      "RefreshNextButton", "Heading(IDS_HEADING_UPDATE)", "Picture(kPictureExclamation)", "Strip(kStripStep1)",
      "Body(IDS_BODY_UPDATE_VISTA)"},
     StepWindowsUpdate},
    {"WindowsUpdateThenQuit",
     StepWindowsUpdate,
     {"SetCancelCaptionId(IDS_CAPTION_CANCEL)", "RefreshCancelButton", "HideNextButton(true)", "OpenWindowsUpdate",
      "PumpMessagesFor(5000)", "Quit"},
     kEarlier},
    {"Installing",
     StepInstalling,
     {"HideCancelButton(true)", "HideNextButton(true)", "Strip(kStripStep1)", "Picture(kNoBitmap)",
      "Heading(IDS_HEADING_INSTALLING)", "Body(IDS_BODY_INSTALLING)", "StartInstaller(next=StepReady)"},
     StepReady},
    {"Ready",
     StepReady,
     {"SetCancelCaptionId(IDS_CAPTION_FINISH)", "HideCancelButton(false)", "RefreshCancelButton",
      "HideNextButton(true)", "SetDefaultButton(true)", "Strip(kStripStep2)", "Picture(kNoBitmap)",
      "Heading(IDS_HEADING_READY)", "PumpMessagesFor(10)", "Body(IDS_BODY_READY)"},
     StepQuit},
    {"Unsupported", StepUnsupported, kUnsupportedCalls, StepQuit},
    {"Quit", StepQuit, {"Quit"}, kEarlier},
    {"UnrecognisedSystemDecidesUnsupported", StepDecide, kUnsupportedCalls, StepQuit},
    {"AboveQuitDoesNothing", 10, {}, kEarlier},
    {"LargestStepDoesNothing", 0xFFFFFFFFu, {}, kEarlier},
};

TEST(ShowStepTest, EachStepInOrder)
{
    for (const StepRow& row : kStepRows) {
        SCOPED_TRACE(row.name);
        // g_nNextStep is reset and a fresh page is made for each row, so no row sees the calls or
        // the next step left by the one before.
        g_nNextStep = kEarlier;
        RecordingPage page;
        ShowStep(page, row.step);
        EXPECT_EQ(page.calls, row.calls);
        // Steps are compared as names, so a failure shows e.g. StepReady against 42 rather than
        // two bare numbers.
        EXPECT_EQ(StepName(g_nNextStep), StepName(row.nextStep));
    }
}

// The helpers fill SystemProfile by position. Each of the three helpers sets its own one of the
// first three flags. The fourth field is the one Xp fills from is64, and the last is the service
// pack number.
SystemProfile Windows7()
{
    return {true, false, false, true, 1};
}
SystemProfile Vista(std::int32_t sp)
{
    return {false, true, false, false, sp};
}
SystemProfile Xp(std::int32_t sp, bool is64 = false)
{
    return {false, false, true, is64, sp};
}

TEST(DecideStepTest, PicksPageFromProfile)
{
    struct Row {
        const char* name;
        SystemProfile profile;
        WizardStep expected;
    };
    // Read across the rows: the first flag wins over the other two, and the second over the third.
    // Vista needs service pack 1 and XP service pack 2 to go straight to installing; below that,
    // each gets its update page. The fourth field changes no result here, and with none of the
    // three flags set the result is StepUnsupported whatever else is set.
    const Row rows[] = {
        {"Windows7", Windows7(), StepBuiltIn},
        {"Windows7WithoutServicePack", {true, false, false, false, 0}, StepBuiltIn},
        {"Windows7FlagWinsOverOthers", {true, true, true, false, 0}, StepBuiltIn},
        {"VistaFlagWinsOverXp", {false, true, true, false, 0}, StepUpdateVista},
        {"VistaNoServicePack", Vista(0), StepUpdateVista},
        {"VistaSp1", Vista(1), StepInstalling},
        {"VistaSp2", Vista(2), StepInstalling},
        {"XpNoServicePack", Xp(0), StepUpdateXP},
        {"XpSp1", Xp(1), StepUpdateXP},
        {"XpSp2", Xp(2), StepInstalling},
        {"XpSp3", Xp(3), StepInstalling},
        {"Xp64Sp1", Xp(1, true), StepUpdateXP},
        {"Xp64Sp2", Xp(2, true), StepInstalling},
        {"NothingRecognised", {}, StepUnsupported},
        {"NothingRecognisedWithLeftovers", {false, false, false, true, 3}, StepUnsupported},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StepName(DecideStep(row.profile)), StepName(row.expected));
    }
}

TEST(ShowStepTest, DecideCarriesOutTheChosenPageInTheSameCall)
{
    // One profile for each page DecideStep picks for a recognised system, with Vista and XP on
    // both sides of their service pack limit.
    const SystemProfile profiles[] = {Windows7(), Vista(0), Vista(1), Xp(1), Xp(3)};
    for (const SystemProfile& profile : profiles) {
        const WizardStep target = DecideStep(profile);
        SCOPED_TRACE(StepName(target));
        RecordingPage direct(profile);
        // Both runs start from StepDecide, so the two g_nNextStep values that are compared differ
        // only by what each call wrote.
        g_nNextStep = StepDecide;
        ShowStep(direct, target);
        const std::uint32_t nextAfterDirect = g_nNextStep;

        RecordingPage decided(profile);
        g_nNextStep = StepDecide;
        ShowStep(decided, StepDecide);
        // Equal logs mean StepDecide adds no calls of its own around the chosen page's calls.
        EXPECT_EQ(decided.calls, direct.calls);
        EXPECT_EQ(StepName(g_nNextStep), StepName(nextAfterDirect));
    }
}

// A thread that cannot be started leaves the welcome page with its
// buttons, not the installing page with none.
TEST(ShowStepTest, InstallerThreadRefusedShowsWelcome)
{
    g_nNextStep = kEarlier;
    RecordingPage page(Xp(3));
    page.threadStarts = false;
    ShowStep(page, StepInstalling);
    RecordingPage welcome;
    ShowStep(welcome, StepWelcome);
    // Keeps the iterator and index arithmetic below in range: the log must hold welcome's calls
    // plus at least the StartInstaller entry.
    ASSERT_GT(page.calls.size(), welcome.calls.size());
    const Calls tail(page.calls.end() - static_cast<std::ptrdiff_t>(welcome.calls.size()), page.calls.end());
    EXPECT_EQ(tail, welcome.calls);
    // The entry just before welcome's calls is the start attempt, and it shows that g_nNextStep
    // was already StepReady when the thread was requested.
    EXPECT_EQ(page.calls[page.calls.size() - welcome.calls.size() - 1], "StartInstaller(next=StepReady)");
    // Welcome's own next step, as in the Welcome row, replaces the StepReady that was set before
    // the failed start.
    EXPECT_EQ(StepName(g_nNextStep), "StepDecide");
}

TEST(AdvanceStepTest, FollowsNextStepThroughARun)
{
    // XP with Service Pack 1: welcome, update page, Windows Update and quit.
    g_nNextStep = 0;
    // On XP with service pack 1, the decision leads to the update page, whose next step is
    // StepWindowsUpdate; that step opens Windows Update and quits.
    RecordingPage page(Xp(1));
    ShowStep(page, StepWelcome);
    // AdvanceStep shows the step held in g_nNextStep, here the StepDecide left by the welcome
    // page, and the decision shows the XP update page within the same call.
    AdvanceStep(page);
    EXPECT_EQ(page.calls.back(), "Body(IDS_BODY_UPDATE_XP)");
    page.calls.clear();
    AdvanceStep(page);
    EXPECT_EQ(page.calls.back(), "Quit");

    // XP with Service Pack 3: welcome, installing; the installer's end then
    // advances to ready on the dialog's thread.
    g_nNextStep = 0;
    RecordingPage install(Xp(3));
    AdvanceStep(install);  // the first run's g_nNextStep is the welcome page
    EXPECT_EQ(install.calls.back(), "Body(IDS_BODY_WELCOME)");
    // From StepDecide with service pack 3, the installing page is shown, and its last call is the
    // installer start.
    AdvanceStep(install);
    EXPECT_EQ(install.calls.back(), "StartInstaller(next=StepReady)");
    // Takes the place of the dialog thread's advance once the installer ends. Ready is shown and
    // sets StepQuit.
    AdvanceStep(install);
    EXPECT_EQ(install.calls.back(), "Body(IDS_BODY_READY)");
    EXPECT_EQ(StepName(g_nNextStep), "StepQuit");
}

}  // namespace
