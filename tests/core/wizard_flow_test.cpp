#include "wizard/wizard_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Logs every page operation in order.
class RecordingPage : public WizardPage {
public:
    explicit RecordingPage(SystemProfile profile = {}) : m_profile(profile) {}

    void SetCancelCaptionId(int id) override { Log("SetCancelCaptionId", id); }
    void SetNextCaptionId(int id) override { Log("SetNextCaptionId", id); }
    void HideCancelButton(bool hide) override { Log("HideCancelButton", hide); }
    void HideNextButton(bool hide) override { Log("HideNextButton", hide); }
    void RefreshCancelButton() override { calls.push_back("RefreshCancelButton"); }
    void RefreshNextButton() override { calls.push_back("RefreshNextButton"); }
    void SetDefaultButton(bool cancel) override { Log("SetDefaultButton", cancel); }
    void SetStripBitmapId(int id) override { Log("Strip", id); }
    void SetPictureBitmapId(int id) override { Log("Picture", id); }
    void SetHeadingId(int id) override { Log("Heading", id); }
    void SetBodyText(int id) override { Log("Body", id); }
    void OpenWindowsUpdate() override { calls.push_back("OpenWindowsUpdate"); }
    void PumpMessagesFor(int ms) override { Log("PumpMessagesFor", ms); }
    // The installer thread reads g_nNextStep, so note what it would see.
    void StartInstaller() override { Log("StartInstaller(next)", static_cast<int>(g_nNextStep)); }
    void Quit() override { calls.push_back("Quit"); }
    const SystemProfile& Profile() const override { return m_profile; }

    Calls calls;

private:
    void Log(const char* op, int value) { calls.push_back(std::string(op) + "(" + std::to_string(value) + ")"); }
    void Log(const char* op, bool value) { calls.push_back(std::string(op) + (value ? "(true)" : "(false)")); }

    SystemProfile m_profile;
};

constexpr std::uint32_t kEarlier = 42;  // g_nNextStep before the step, to see it kept

struct StepRow {
    const char* name;
    std::uint32_t step;
    Calls calls;
    std::uint32_t nextStep;
};

const Calls kUnsupportedCalls = {"SetCancelCaptionId(208)", "RefreshCancelButton", "HideNextButton(true)",
                                 "Strip(0)", "Picture(162)", "Heading(217)", "Body(137)"};

const StepRow kStepRows[] = {
    {"Welcome", StepWelcome,
     {"SetCancelCaptionId(202)", "SetNextCaptionId(207)", "HideNextButton(false)", "HideCancelButton(false)",
      "RefreshCancelButton", "RefreshNextButton", "SetDefaultButton(false)", "Strip(164)", "Picture(0)",
      "Heading(214)", "Body(160)"},
     StepDecide},
    {"BuiltIn", StepBuiltIn,
     {"SetCancelCaptionId(201)", "RefreshCancelButton", "HideNextButton(true)", "Strip(164)", "Picture(161)",
      "Heading(0)", "Body(204)"},
     kEarlier},
    {"UpdateXP", StepUpdateXP,
     {"SetCancelCaptionId(202)", "SetNextCaptionId(209)", "RefreshCancelButton", "RefreshNextButton",
      "Heading(216)", "Picture(163)", "Strip(164)", "Body(205)"},
     StepWindowsUpdate},
    {"UpdateVista", StepUpdateVista,
     {"SetCancelCaptionId(202)", "SetNextCaptionId(209)", "RefreshCancelButton", "RefreshNextButton",
      "Heading(216)", "Picture(163)", "Strip(164)", "Body(210)"},
     StepWindowsUpdate},
    {"WindowsUpdateThenQuit", StepWindowsUpdate,
     {"SetCancelCaptionId(202)", "RefreshCancelButton", "HideNextButton(true)", "OpenWindowsUpdate",
      "PumpMessagesFor(5000)", "Quit"},
     kEarlier},
    {"Installing", StepInstalling,
     {"HideCancelButton(true)", "HideNextButton(true)", "Strip(164)", "Picture(0)", "Heading(215)", "Body(206)",
      "StartInstaller(next)(7)"},
     StepReady},
    {"Ready", StepReady,
     {"SetCancelCaptionId(201)", "HideCancelButton(false)", "RefreshCancelButton", "HideNextButton(true)",
      "SetDefaultButton(true)", "Strip(165)", "Picture(0)", "Heading(218)", "PumpMessagesFor(10)", "Body(141)"},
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
        g_nNextStep = kEarlier;
        RecordingPage page;
        ShowStep(page, row.step);
        EXPECT_EQ(page.calls, row.calls);
        EXPECT_EQ(g_nNextStep, row.nextStep);
    }
}

SystemProfile Windows7() { return {true, false, false, true, 1}; }
SystemProfile Vista(std::int32_t sp) { return {false, true, false, false, sp}; }
SystemProfile Xp(std::int32_t sp, bool is64 = false) { return {false, false, true, is64, sp}; }

TEST(DecideStepTest, PicksPageFromProfile)
{
    struct Row {
        const char* name;
        SystemProfile profile;
        WizardStep expected;
    };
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
        EXPECT_EQ(DecideStep(row.profile), row.expected);
    }
}

TEST(ShowStepTest, DecideCarriesOutTheChosenPageInTheSameCall)
{
    const SystemProfile profiles[] = {Windows7(), Vista(0), Vista(1), Xp(1), Xp(3)};
    for (const SystemProfile& profile : profiles) {
        const WizardStep target = DecideStep(profile);
        SCOPED_TRACE(target);
        RecordingPage direct(profile);
        g_nNextStep = StepDecide;
        ShowStep(direct, target);
        const std::uint32_t nextAfterDirect = g_nNextStep;

        RecordingPage decided(profile);
        g_nNextStep = StepDecide;
        ShowStep(decided, StepDecide);
        EXPECT_EQ(decided.calls, direct.calls);
        EXPECT_EQ(g_nNextStep, nextAfterDirect);
    }
}

TEST(AdvanceStepTest, FollowsNextStepThroughARun)
{
    // XP with Service Pack 1: welcome, update page, Windows Update and quit.
    g_nNextStep = 0;
    RecordingPage page(Xp(1));
    ShowStep(page, StepWelcome);
    AdvanceStep(page);
    EXPECT_EQ(page.calls.back(), "Body(205)");
    page.calls.clear();
    AdvanceStep(page);
    EXPECT_EQ(page.calls.back(), "Quit");

    // XP with Service Pack 3: welcome, installing; the thread then advances to ready.
    g_nNextStep = 0;
    RecordingPage install(Xp(3));
    AdvanceStep(install);  // the first run's g_nNextStep is the welcome page
    EXPECT_EQ(install.calls.back(), "Body(160)");
    AdvanceStep(install);
    EXPECT_EQ(install.calls.back(), "StartInstaller(next)(7)");
    AdvanceStep(install);
    EXPECT_EQ(install.calls.back(), "Body(141)");
    EXPECT_EQ(g_nNextStep, static_cast<std::uint32_t>(StepQuit));
}

}  // namespace
