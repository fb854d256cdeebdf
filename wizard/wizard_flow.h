// The wizard's state machine.
#pragma once

#include <cstdint>

#include "system/system_profile.h"
#include "wizard/wizard_page.h"
#include "wizard/wizard_step.h"

// What StepDecide shows: the page that the system's facts lead to.
WizardStep DecideStep(const SystemProfile& profile);

// Shows `step`; StepDecide and StepWindowsUpdate go on to their next step
// in the same call, and so does StepInstalling, to StepWelcome, when the
// installer thread cannot be started. A step above StepQuit does nothing.
void ShowStep(WizardPage& page, std::uint32_t step);

// Shows g_nNextStep: what the Next button does.
void AdvanceStep(WizardPage& page);
