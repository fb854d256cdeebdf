// One wizard at a time in a session: AutoPlay starts the program, and a
// double-click on the disc starts it again; two wizards would start two
// installers that fight over the same files.
#pragma once

#include "win/handles.h"

// A mutex named in the session, held by the first start for its whole run.
class OneWizard {
public:
    // Checks for a wizard that runs already. A later start finds the first
    // one's window, asks it to come forward and is not the one; a wizard
    // still starting or just ending is waited for, a few seconds at most.
    OneWizard();
    ~OneWizard();
    OneWizard(const OneWizard&) = delete;
    OneWizard& operator=(const OneWizard&) = delete;

    // This start is the wizard of the session and runs.
    bool IsTheOne() const { return theOne_; }

private:
    win::KernelHandle mutex_;
    bool owned_ = false;  // this start holds the mutex
    bool theOne_ = true;
};
