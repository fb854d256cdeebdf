#include "program/one_wizard.h"

#include "wizard/win32/running_wizard.h"

namespace {

// "Local\": one wizard in each session; each user who switches in has his own.
constexpr const wchar_t* kMutexName = L"Local\\Varnex.Corrivane.Setup";

// How long a later start waits for the first one's window to show, or for
// the first one to end: about as long as the slowest start takes.
constexpr DWORD kWaitMs = 20000;
constexpr DWORD kPassMs = 250;

}  // namespace

OneWizard::OneWizard()
{
    ::SetLastError(ERROR_SUCCESS);
    mutex_.reset(::CreateMutexW(nullptr, TRUE, kMutexName));
    const DWORD error = ::GetLastError();
    if (!mutex_) {
        // Another user's wizard holds the name in a way we may not open:
        // one runs, though its window cannot be asked. Any other failure
        // leaves this start to run unguarded rather than not at all.
        if (error == ERROR_ACCESS_DENIED) {
            theOne_ = false;
            AskRunningWizardForward();
        }
        return;
    }
    if (error != ERROR_ALREADY_EXISTS) {
        owned_ = true;
        return;
    }
    // Another start holds it: hand over to its window, or, should it end
    // meanwhile, become the one.
    theOne_ = false;
    for (DWORD waited = 0; waited < kWaitMs; waited += kPassMs) {
        if (AskRunningWizardForward()) return;
        const DWORD result = ::WaitForSingleObject(mutex_.get(), kPassMs);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
            owned_ = theOne_ = true;
            return;
        }
    }
}

OneWizard::~OneWizard()
{
    if (owned_) ::ReleaseMutex(mutex_.get());
}
