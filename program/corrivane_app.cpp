#include "program/corrivane_app.h"

#include "system/system_probe.h"
#include "win/common_controls.h"
#include "program/dll_search.h"
#include "program/one_wizard.h"
#include "system/win32/language_facts.h"
#include "system/win32/os_facts.h"
#include "system/win32/program_strings.h"
#include "markup/win32/system_colors.h"
#include "wizard/win32/corrivane_cable_dlg.h"
#include "win/win32.h"

namespace {

CCorrivaneCableApp theApp;

}  // namespace

CCorrivaneCableApp::CCorrivaneCableApp()
{
    SetProgramLanguage(&m_language);
}

CCorrivaneCableApp::~CCorrivaneCableApp()
{
    SetProgramLanguage(nullptr);
}

bool CCorrivaneCableApp::IsWindows2000OrEarlier() const
{
    return ::IsWindows2000OrEarlier(ReadOsFacts());
}

bool CCorrivaneCableApp::ChooseDisplayLanguage()
{
    return ::ChooseDisplayLanguage(ReadLanguageFacts(IsWindows2000OrEarlier()), m_language);
}

int CCorrivaneCableApp::InitInstance()
{
    // The manifest asks for common controls 6.0: themed push buttons.
    win::InitCommonControlsAtRunTime();
    ChooseDisplayLanguage();
    SetRegistryKey(kRegistryKeyName);
    // Colour names such as "window" in the texts follow the system's scheme.
    markup_win32::InstallSystemColors();

    CCorrivaneCableDlg dlg;
    dlg.DoModal();
    return FALSE;
}

int RunProgram()
{
    // Before anything else: a second start neither looks at the system nor
    // chooses a language; it brings the first wizard forward and ends.
    const OneWizard oneWizard;
    if (!oneWizard.IsTheOne()) return 0;
    LimitDllSearchPath();
    theApp.InitInstance();
    return 0;
}
