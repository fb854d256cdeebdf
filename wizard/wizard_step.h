// The wizard's steps and the step that the Next button leads to.
#pragma once

#include <cstdint>

enum WizardStep : std::uint32_t {
    StepWelcome = 0,
    StepDecide = 1,         // no page: picks one of the pages below from the system
    StepBuiltIn = 2,        // Windows 7 already has the software
    StepUpdateXP = 3,       // XP below Service Pack 2
    StepUpdateVista = 4,    // Vista below Service Pack 1
    StepWindowsUpdate = 5,  // opens Windows Update, waits, ends the program
    StepInstalling = 6,
    StepReady = 7,
    StepUnsupported = 8,
    StepQuit = 9,
};

// The step that Next shows; 0 at start. Written only by the flow, which runs
// on the user-interface thread.
extern std::uint32_t g_nNextStep;
