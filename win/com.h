// COM on the calling thread, for the shell's launch calls, which may hand
// the work to shell extensions and ask COM of the calling thread for them.
#pragma once

#include "win/win32.h"

namespace win {

// COM initialised on this thread for the object's life: apartment-threaded,
// OLE1 DDE off, as the shell asks of a thread that calls ShellExecuteEx.
// ole32 is loaded at run time by its full system path, like shell32. A
// thread that COM was already initialised on another way is left as it was.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // COM is initialised on this thread by this object.
    bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

}  // namespace win
