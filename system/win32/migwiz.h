// Whether the transfer program is installed where its installer puts it.
#pragma once

// True when "c:\Program Files\Windows Easy Transfer 7\migwiz.exe" can be
// opened for reading with no sharing. The path is fixed: the installers on
// the disc always put it there.
bool IsMigwizPresent();
