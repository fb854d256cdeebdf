// The application: chooses the language, runs the wizard, ends.
#pragma once

#include <string>

#include "system/language_choice.h"

// Given to the settings store by name only; nothing is ever read or written
// under it.
constexpr const wchar_t* kRegistryKeyName = L"Varnex Corrivane Wizard";

class CCorrivaneCableApp {
public:
    CCorrivaneCableApp();
    virtual ~CCorrivaneCableApp();
    CCorrivaneCableApp(const CCorrivaneCableApp&) = delete;
    CCorrivaneCableApp& operator=(const CCorrivaneCableApp&) = delete;

    // The whole run: language, the wizard dialog, modally. Always FALSE:
    // there is no message loop after the dialog.
    virtual int InitInstance();

    // Fixes the language and fonts of every text; false when English was
    // taken because the user's language is not one of ours.
    bool ChooseDisplayLanguage();
    // NT 4.0 and older, Windows 2000, or a failed version query.
    bool IsWindows2000OrEarlier() const;

    const LanguageChoice& Language() const { return m_language; }

private:
    void SetRegistryKey(const wchar_t* name) { m_strRegistryKey = name; }

    LanguageChoice m_language;  // LangId 0 and no face until chosen
    std::wstring m_strRegistryKey;
};

// Process start-up: hands over to a wizard that runs already, if any, and
// ends; otherwise narrows the DLL search path, then InitInstance of the one
// application object. The exit code of the process.
int RunProgram();
