// The culture folder of the Windows XP installer on the disc, such as "en-us".
#pragma once

#include <optional>
#include <string>

#include "system/lang_id.h"

// systemUi is the language of the Windows installation itself, absent when
// the system cannot tell. Returns false, leaving code as it was, when it is
// absent or when it is a Chinese or Portuguese sublanguage that no Windows
// installation has as its own (the neutral ones); every place's own
// Chinese and Portuguese gets a package.
bool FindInstallerCulture(std::optional<LangId> systemUi, std::wstring& code);
